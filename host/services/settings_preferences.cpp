/*
 * Opens a temporary QSettings for each call; a key never stored reads as an invalid QVariant.
 */
#include "settings_preferences.h"

#include <QSettings>

namespace kelvoran::host {

QVariant SettingsPreferences::value(const QString& key) const
{
    return QSettings().value(key);
}

void SettingsPreferences::setValue(const QString& key, const QVariant& value)
{
    QSettings().setValue(key, value);
}

} // namespace kelvoran::host

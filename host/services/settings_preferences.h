#pragma once

#include <platform/services.h>

namespace kelvoran::host {

// Key-value preferences kept by QSettings.
class SettingsPreferences : public KeyValuePreferences {
public:
    [[nodiscard]] QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
};

} // namespace kelvoran::host

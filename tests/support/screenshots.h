#pragma once

// Pictures of screens for a person to look at. They are written only when KELVORAN_SHOTS_DIR
// names a folder; tests that take them skip otherwise.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace kelvoran::testing {

inline QString shotsDir()
{
    return qEnvironmentVariable("KELVORAN_SHOTS_DIR");
}

// Saves what the widget shows now as a PNG in the shots folder.
inline void saveShot(QWidget* widget, const QString& name)
{
    QDir().mkpath(shotsDir());
    QCoreApplication::processEvents();
    ASSERT_TRUE(widget->grab().save(shotsDir() + QLatin1Char('/') + name));
}

} // namespace kelvoran::testing

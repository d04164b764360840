#pragma once

// Pictures of screens for a person to look at: written only when KELVORAN_SHOTS_DIR names a
// folder; tests that take them skip otherwise.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QWidget>

namespace kelvoran::testing {

inline QString shotsDir()
{
    return qEnvironmentVariable("KELVORAN_SHOTS_DIR");
}

inline void save(QWidget* widget, const QString& name)
{
    QDir().mkpath(shotsDir());
    ASSERT_TRUE(widget->grab().save(shotsDir() + QLatin1Char('/') + name));
}

} // namespace kelvoran::testing

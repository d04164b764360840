#pragma once

// Files that tests hand to the code under test, and pictures of screens for a person to look at.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelvoran::testing {

// Writes the bytes to the path (replacing a file there); returns the path.
inline QString writeTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
    return path;
}

// Where screenshots go: KELVORAN_SHOTS_DIR; empty when pictures are not wanted.
inline QString shotsDir()
{
    return qEnvironmentVariable("KELVORAN_SHOTS_DIR");
}

inline void saveShot(QWidget* widget, const QString& name)
{
    QDir().mkpath(shotsDir());
    ASSERT_TRUE(widget->grab().save(shotsDir() + QLatin1Char('/') + name));
}

} // namespace kelvoran::testing

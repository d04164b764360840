#pragma once

// Files that tests hand to the code under test. Pictures of screens: support/screenshots.h.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/screenshots.h"

namespace kelvoran::testing {

// Writes the bytes to the path (replacing a file there); returns the path.
inline QString writeTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
    return path;
}

} // namespace kelvoran::testing

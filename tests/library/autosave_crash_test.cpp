#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "core/file_io.h"
#include "library/match_snapshot.h"

using namespace kelvoran;

// A writer killed at any moment leaves a whole snapshot behind: the one before or the one after.
TEST(AutosaveCrash, KilledWriterAlwaysLeavesACompleteSnapshot)
{
    QTemporaryDir dataDir;
    const QString autosave = dataDir.path() + QStringLiteral("/autosave_match.json");
    QRandomGenerator random(20261217);
    int previousEvents = 0;
    for (int round = 0; round < 30; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(KELVORAN_AUTOSAVE_WRITER), {dataDir.path()});
        ASSERT_TRUE(writer.waitForStarted(10000));
        ASSERT_TRUE(writer.waitForReadyRead(30000)) << "round " << round;
        EXPECT_EQ(writer.readLine().trimmed(), QByteArray("ready"));
        QTest::qSleep(static_cast<int>(random.bounded(120)));
        writer.kill(); // SIGKILL: no chance to finish a write
        ASSERT_TRUE(writer.waitForFinished(10000));

        const auto bytes = readWholeFile(autosave);
        ASSERT_TRUE(bytes.has_value()) << "round " << round;
        MatchSnapshot snapshot;
        ASSERT_NO_THROW(snapshot = MatchSnapshot::fromJson(json::parse(*bytes))) << "round " << round;
        EXPECT_GE(snapshot.database.size(), 1500);
        EXPECT_EQ(snapshot.annotations.size(), 200);
        EXPECT_EQ(snapshot.annotations.last().strokes.last().points.size(), 80);
        EXPECT_TRUE(snapshot.isMatchStarted);
        previousEvents = static_cast<int>(snapshot.database.size());
    }
    EXPECT_GT(previousEvents, 0);
}

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "core/file_io.h"
#include "library/match_snapshot.h"
#include "support/disk_faults.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

int killRounds()
{
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("KELVORAN_KILL_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 30;
}

// Whether the file holds a whole snapshot of the writer's match.
bool wholeMatch(const QString& path)
{
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return false;
    try {
        const MatchSnapshot snapshot = MatchSnapshot::fromJson(json::parse(*bytes));
        return snapshot.database.size() >= 1500 && snapshot.annotations.size() == 200
            && snapshot.annotations.last().strokes.last().points.size() == 80;
    } catch (const json::JsonError&) {
        return false;
    }
}

} // namespace

// A writer killed at any moment leaves a whole autosave and a whole library record behind (the
// version before or the one after), and the next start clears the temporary files it left.
// KELVORAN_KILL_ROUNDS sets the number of kills (the long-test label runs 1,000).
TEST(AutosaveCrash, KilledWriterAlwaysLeavesACompleteSnapshot)
{
    QTemporaryDir dataDir;
    const QString autosave = dataDir.path() + QStringLiteral("/autosave_match.json");
    const QString library = dataDir.path() + QStringLiteral("/saved_matches");
    QRandomGenerator random(20261217);
    const int rounds = killRounds();
    int tornFiles = 0;
    int lostMatches = 0;
    int killsLeavingTemporaryFiles = 0;
    int temporaryFilesLeftAfterStart = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(KELVORAN_AUTOSAVE_WRITER), {dataDir.path()});
        ASSERT_TRUE(writer.waitForStarted(10000));
        ASSERT_TRUE(writer.waitForReadyRead(30000)) << "round " << round;
        EXPECT_EQ(writer.readLine().trimmed(), QByteArray("ready"));
        QTest::qSleep(static_cast<int>(random.bounded(120)));
        writer.kill(); // SIGKILL: no chance to finish a write
        ASSERT_TRUE(writer.waitForFinished(10000));

        const QStringList records = QDir(library).entryList({QStringLiteral("*.json")}, QDir::Files);
        if (!wholeMatch(autosave))
            ++tornFiles;
        if (records.size() != 1)
            ++lostMatches;
        for (const QString& name : records) {
            if (!wholeMatch(library + u'/' + name))
                ++tornFiles;
        }
        if (!temporaryWriteFiles(dataDir.path()).isEmpty() || !temporaryWriteFiles(library).isEmpty())
            ++killsLeavingTemporaryFiles;
        // What the start-up does with them.
        removeStaleTemporaryFiles(dataDir.path());
        removeStaleTemporaryFiles(library);
        temporaryFilesLeftAfterStart += static_cast<int>(temporaryWriteFiles(dataDir.path()).size() + temporaryWriteFiles(library).size());
    }
    std::printf("kills: %d, torn files: %d, lost matches: %d, kills leaving temporary files: %d, "
                "temporary files left after the next start: %d\n",
                rounds, tornFiles, lostMatches, killsLeavingTemporaryFiles, temporaryFilesLeftAfterStart);
    EXPECT_EQ(tornFiles, 0);
    EXPECT_EQ(lostMatches, 0);
    EXPECT_EQ(temporaryFilesLeftAfterStart, 0);
}

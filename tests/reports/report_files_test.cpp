/*
 * Checks the match export on disk: the exact CSV bytes, the time-stamped file names, the list of
 * candidate folders and the write that tries those folders in turn. The folder tests depend on the
 * process environment, so ScopedEnv sets or clears HOME and USERPROFILE for one block. The write
 * test passes one candidate list to the writer again and again while folders appear on disk, so
 * its steps must stay in the order given.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "match/action_keys.h"
#include "reports/report_files.h"
#include "support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// Sets an environment variable for the life of the object (unset when value is none).
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QString> value) : name_(name)
    {
        // Reading is guarded so that old_ stays empty for a variable that was not set; an unset
        // variable and an empty one are then restored differently.
        if (qEnvironmentVariableIsSet(name))
            old_ = qEnvironmentVariable(name);
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            qputenv(name_, old_->toUtf8());
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept and the destructor reads it again, so the name must outlive the
    // object; the tests pass string literals.
    const char* name_;
    std::optional<QString> old_;
};

QString displayTeam(const QString& team)
{
    // Both home keys give the same label, which is why the 30:00 and 31:05 rows below can sit
    // beside a legacy event shown as MON ÉQUIPE.
    if (team == keys::home || team == keys::legacyHome)
        return QStringLiteral("MON \u00c9QUIPE");
    if (team == keys::away)
        return QStringLiteral("ADVERSAIRE");
    return team;
}

} // namespace

TEST(ReportFiles, CsvBytes)
{
    EXPECT_EQ(matchCsv({}, displayTeam), QByteArray("Temps,Equipe,Joueur,Action\n"));

    // The rows keep the order of the list, with no sorting by time. Minute 75, second 3 is
    // expected as 15:03, so a full hour does not show, and shirt number 0 is written as Banc.
    const QList<MatchEvent> events{
        event(75, 3, keys::home, 0, keys::turnover + QStringLiteral(" (Jeu passif)")),
        event(1, 12, keys::away, 7, goalTitle(QStringLiteral("Aile D"), true, QStringLiteral("Haut G"), 12)),
        event(30, 0, keys::referee, 0, keys::periodBreak),
        event(31, 5, keys::legacyHome, 4, keys::foul + QStringLiteral(" (Carton Jaune)")),
    };
    const QByteArray expected = QStringLiteral("Temps,Equipe,Joueur,Action\n"
                                               "15:03,MON \u00c9QUIPE,Banc,Perte de Balle (Jeu passif)\n"
                                               "01:12,ADVERSAIRE,7,But (Aile D)  Contre-attaque  Cage Haut G  GB 12\n"
                                               "30:00,ARBITRAGE,Banc,MI-TEMPS\n"
                                               "31:05,MON \u00c9QUIPE,4,Faute (Carton Jaune)\n")
                                    .toUtf8();
    EXPECT_EQ(matchCsv(events, displayTeam), expected);
    // These three bytes are the UTF-8 byte order mark, which the export leaves out.
    EXPECT_FALSE(matchCsv(events, displayTeam).startsWith("\xEF\xBB\xBF"));

    // Nothing is quoted: a comma typed in a team name stays as it is.
    EXPECT_EQ(matchCsv({events.at(1)}, [](const QString&) { return QStringLiteral("A, B"); }),
              QByteArray("Temps,Equipe,Joueur,Action\n01:12,A, B,7,But (Aile D)  Contre-attaque  Cage Haut G  GB 12\n"));
}

TEST(ReportFiles, FileNamesFromTheLocalTime)
{
    // The 987 ms are dropped, not rounded up to second 43. Hyphens stand in for the colons of the
    // time, which Windows does not accept in file names.
    const QDateTime at(QDate(2025, 3, 8), QTime(17, 5, 42, 987));
    EXPECT_EQ(reportTimestamp(at), QStringLiteral("2025-03-08T17-05-42"));
    EXPECT_EQ(reportFileName(QStringLiteral("Stats_Match_"), at, QStringLiteral(".csv")),
              QStringLiteral("Stats_Match_2025-03-08T17-05-42.csv"));
    EXPECT_EQ(reportFileName(QStringLiteral("Rapport_Match_"), QDateTime(QDate(2025, 12, 31), QTime(9, 0)), QStringLiteral(".pdf")),
              QStringLiteral("Rapport_Match_2025-12-31T09-00-00.pdf"));
}

TEST(ReportFiles, FolderCandidatesFollowHomeThenUserProfile)
{
    const QString data = QStringLiteral("/data/Kelvoran");
    {
        // With both variables set, HOME wins and USERPROFILE adds no folders.
        ScopedEnv home("HOME", QStringLiteral("/home/coach"));
        ScopedEnv profile("USERPROFILE", QStringLiteral("/users/other"));
        EXPECT_EQ(reportFolderCandidates(data),
                  (QStringList{QStringLiteral("/home/coach/Desktop"), QStringLiteral("/home/coach/Documents"), data}));
    }
    {
        ScopedEnv home("HOME", std::nullopt);
        ScopedEnv profile("USERPROFILE", QStringLiteral("/users/coach"));
        EXPECT_EQ(reportFolderCandidates(data),
                  (QStringList{QStringLiteral("/users/coach/Desktop"), QStringLiteral("/users/coach/Documents"), data}));
    }
    {
        ScopedEnv home("HOME", std::nullopt);
        ScopedEnv profile("USERPROFILE", std::nullopt);
        EXPECT_EQ(reportFolderCandidates(data), QStringList{data});
    }
}

TEST(ReportFiles, WritesIntoTheFirstExistingFolderAndCreatesNone)
{
    // Declared before env, so the directory is removed only after HOME has been restored.
    QTemporaryDir root;
    const QString home = root.path() + QStringLiteral("/home");
    const QString data = root.path() + QStringLiteral("/data");
    QDir().mkpath(home);
    QDir().mkpath(data);
    ScopedEnv env("HOME", home);
    // The list is built once, before Desktop and Documents exist, and reused below; existence is
    // therefore tested at write time.
    const QStringList folders = reportFolderCandidates(data);

    // Neither Desktop nor Documents: the data folder, and nothing is created under HOME.
    auto path = writeReportFile(folders, QStringLiteral("a.csv"), "one");
    EXPECT_EQ(path, data + QStringLiteral("/a.csv"));
    EXPECT_FALSE(QDir(home + QStringLiteral("/Desktop")).exists());
    EXPECT_FALSE(QDir(home + QStringLiteral("/Documents")).exists());

    QDir().mkpath(home + QStringLiteral("/Documents"));
    EXPECT_EQ(writeReportFile(folders, QStringLiteral("a.csv"), "two"), home + QStringLiteral("/Documents/a.csv"));

    QDir().mkpath(home + QStringLiteral("/Desktop"));
    EXPECT_EQ(writeReportFile(folders, QStringLiteral("a.csv"), "three"), home + QStringLiteral("/Desktop/a.csv"));
    // The same name again replaces the file.
    EXPECT_EQ(writeReportFile(folders, QStringLiteral("a.csv"), "four"), home + QStringLiteral("/Desktop/a.csv"));
    // "four" is shorter than "three", so a write that did not truncate would leave "foure" here.
    QFile file(home + QStringLiteral("/Desktop/a.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("four"));

    // A folder that refuses the write is passed over.
    if (QFile::setPermissions(home + QStringLiteral("/Desktop"), QFile::ReadOwner | QFile::ExeOwner)
        && !QFile(home + QStringLiteral("/Desktop/probe")).open(QIODevice::WriteOnly)) {
        // Reached only if the probe could not be written, because some accounts, such as root,
        // ignore permission bits.
        EXPECT_EQ(writeReportFile(folders, QStringLiteral("b.csv"), "five"), home + QStringLiteral("/Documents/b.csv"));
    }
    // Gives back write access so that the temporary directory can delete what Desktop contains.
    QFile::setPermissions(home + QStringLiteral("/Desktop"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(writeReportFile({root.path() + QStringLiteral("/missing")}, QStringLiteral("c.csv"), "x"), std::nullopt);
}

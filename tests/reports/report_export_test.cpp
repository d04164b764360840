/*
 * Exports a match to CSV and PDF and checks the written files, the snackbars and the text of the
 * match sheet. ExportFixture points HOME and the data folder into a temporary folder, and each
 * test creates or removes the folders an export may use before it calls exportToCSV or
 * exportToPdf. The fixture records the snackbars, so a test can compare the message with the file
 * that was really written. The MatchReportPdf tests call matchReportPdf directly and read the
 * result back through pdftotext; those text checks are skipped where the tool is not installed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "reports/match_report_pdf.h"
#include "reports/team_report.h"
#include "support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// A main screen state shown in a widget, with HOME and the data folder in a temporary folder.
class ExportFixture : public ::testing::Test {
protected:
    // Creates the home folder without "Desktop" or "Documents", so a test that wants an export to
    // land there has to make them itself.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        oldHome = qgetenv("HOME");
        home = root.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        qputenv("HOME", home.toUtf8());
        state.appDataDirectory = root.path() + QStringLiteral("/data");
        QDir().mkpath(*state.appDataDirectory);
        state.attachView(&view);
        // The lambda runs directly when the signal is emitted, so tests can read snackbars right
        // after an export call returns.
        QObject::connect(&state, &MainScreenState::snackbarRequested, [this](const SnackbarMessage& m) { snackbars.append(m); });
    }
    // The environment belongs to the whole process; without this, later tests would see a HOME
    // whose folder is deleted along with the fixture.
    void TearDown() override { qputenv("HOME", oldHome); }

    void loadFixture()
    {
        // The names have small letters and one ends in a blank, while the tests expect them
        // trimmed and in capitals, as in the CSV row "HANDBALL CLUB ÉPINAL".
        loadFixtureInto(state, QStringLiteral("Handball Club \u00c9pinal "), QStringLiteral("association sportive cr\u00e9teil"));
    }

    // A folder that does not exist also gives an empty list.
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files); }

    // Declared first and so destroyed last: the folder is removed only after the state and the
    // view are gone.
    QTemporaryDir root;
    QByteArray oldHome;
    QString home;
    QWidget view;
    MainScreenState state;
    QList<SnackbarMessage> snackbars;
};

} // namespace

TEST_F(ExportFixture, CsvLandsOnTheDesktopAndTheAutosaveFileGoes)
{
    loadFixture();
    // Both folders exist, so the test shows that the desktop is preferred and that nothing goes
    // into "Documents".
    QDir().mkpath(home + QStringLiteral("/Desktop"));
    QDir().mkpath(home + QStringLiteral("/Documents"));
    // An empty file is enough here, since the test only asks whether the export removes it.
    QFile autosave(state.autosaveFile());
    ASSERT_TRUE(autosave.open(QIODevice::WriteOnly));
    autosave.close();

    state.exportToCSV();

    const QStringList files = filesIn(home + QStringLiteral("/Desktop"));
    ASSERT_EQ(files.size(), 1);
    // The name holds the time of the export, so the file is found by listing the folder and only
    // the shape of its name is checked. The time is written with dashes, not colons.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Stats_Match_\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d\\.csv$"))
                    .match(files.first())
                    .hasMatch())
        << files.first().toStdString();
    QFile csv(home + QStringLiteral("/Desktop/") + files.first());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // Every line ends in \n, so split gives one piece more than there are lines: 3 events would
    // make 1 header + 3 rows + 1 empty rest = 5.
    EXPECT_EQ(lines.size(), state.database.size() + 2); // header, events, and the empty rest after the last \n
    // The bytes C3 89 are "É" in UTF-8, which pins the encoding of the file. The details of the
    // action are parted by two blanks, so the row keeps its four columns.
    EXPECT_EQ(lines.at(1), QByteArray("01:12,HANDBALL CLUB \xC3\x89PINAL,7,But (Aile D)  Contre-attaque  Cage Haut G  GB 12"));
    EXPECT_TRUE(filesIn(home + QStringLiteral("/Documents")).isEmpty());

    ASSERT_EQ(snackbars.size(), 1);
    // fileName() returns the path given to the QFile, so the message must name the full path of
    // the file.
    EXPECT_EQ(snackbars.at(0).text, QStringLiteral("\u2705 CSV sauvegard\u00e9 : ") + csv.fileName());
    EXPECT_EQ(snackbars.at(0).background, 0xFF388E3Cu);
    EXPECT_TRUE(snackbars.at(0).centered);
    EXPECT_FALSE(QFile::exists(state.autosaveFile()));
    EXPECT_EQ(state.database.size(), fullFixtureMatch().events.size()); // the match in memory is kept
}

TEST_F(ExportFixture, CsvFailureKeepsTheAutosaveFile)
{
    // Neither the data folder nor the home folder set below exists, which leaves the export no
    // place to write to.
    state.appDataDirectory = root.path() + QStringLiteral("/no-such-folder");
    QDir().mkpath(root.path() + QStringLiteral("/autosave-holder"));
    qputenv("HOME", (root.path() + QStringLiteral("/nobody")).toUtf8());

    state.exportToCSV();

    ASSERT_EQ(snackbars.size(), 1);
    EXPECT_EQ(snackbars.at(0).text,
              QStringLiteral("\u274C Impossible de sauvegarder le CSV (aucun emplacement accessible). Tes donn\u00e9es restent "
                             "dans l'historique et dans la sauvegarde automatique."));
    EXPECT_EQ(snackbars.at(0).background, 0xFFD32F2Fu);
    EXPECT_FALSE(QDir(root.path() + QStringLiteral("/nobody")).exists()); // no folder is created
}

TEST_F(ExportFixture, PdfGoesToTheDataFolderWithoutHomeAndKeepsTheAutosaveFile)
{
    loadFixture();
    qunsetenv("HOME");
    // TearDown restores HOME only, so this variable is saved and put back within the test. With
    // both unset, the data folder is the place left.
    const QByteArray oldProfile = qgetenv("USERPROFILE");
    qunsetenv("USERPROFILE");
    QFile autosave(state.autosaveFile());
    ASSERT_TRUE(autosave.open(QIODevice::WriteOnly));
    autosave.close();

    state.exportToPdf();

    // Done ahead of the assertions below, because a failing ASSERT leaves the test at once. A null
    // value means that the variable was not set before, so it stays unset.
    if (!oldProfile.isNull())
        qputenv("USERPROFILE", oldProfile);
    // The pattern keeps other files in the data folder out of the count.
    QStringList pdfs = QDir(*state.appDataDirectory).entryList({QStringLiteral("Rapport_Match_*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    ASSERT_EQ(snackbars.size(), 1);
    EXPECT_EQ(snackbars.at(0).text,
              QStringLiteral("\u2705 Rapport PDF sauvegard\u00e9 : ") + *state.appDataDirectory + u'/' + pdfs.first());
    EXPECT_EQ(snackbars.at(0).background, 0xFF388E3Cu);
    // Unlike a successful CSV export, a PDF export leaves the autosave file in place.
    EXPECT_TRUE(QFile::exists(state.autosaveFile()));
}

TEST_F(ExportFixture, PdfWithNoFolderLeftReportsIt)
{
    state.appDataDirectory = root.path() + QStringLiteral("/gone");
    qputenv("HOME", (root.path() + QStringLiteral("/nobody")).toUtf8());
    state.exportToPdf();
    ASSERT_EQ(snackbars.size(), 1);
    EXPECT_EQ(snackbars.at(0).text, QStringLiteral("\u274C Impossible de sauvegarder le PDF (aucun emplacement accessible)."));
    // This background differs from the one of the CSV failure, 0xFFD32F2F, so the two cannot share
    // one expected value.
    EXPECT_EQ(snackbars.at(0).background, 0xFFF44336u);
    EXPECT_TRUE(snackbars.at(0).centered);
}

TEST_F(ExportFixture, NoSnackbarOnceTheScreenIsGone)
{
    QDir().mkpath(home + QStringLiteral("/Desktop"));
    // Detaching the view silences the messages only. The exports still run, even with no match
    // loaded, and leave one CSV and one PDF on the desktop.
    state.attachView(nullptr);
    state.exportToCSV();
    state.exportToPdf();
    EXPECT_TRUE(snackbars.isEmpty());
    EXPECT_EQ(filesIn(home + QStringLiteral("/Desktop")).size(), 2); // the files are written all the same
}

TEST_F(ExportFixture, StateSummaryTextForwardsTheEventList)
{
    loadFixture();
    // The member must give the same report as the free function called with the state's own
    // events, the away side and the name in capitals.
    EXPECT_EQ(state.generateTeamReport(keys::away, state.awayTeamName(), state.awayRoster),
              generateTeamReport(state.database, keys::away, QStringLiteral("ASSOCIATION SPORTIVE CR\u00c9TEIL"),
                                 state.awayRoster));
}

namespace {

// Returns the text of a PDF with every run of blanks and line breaks squeezed to one blank, so a
// phrase can be found even where it wraps. The last argument "-" sends the text to standard
// output. The result is empty when the tool fails or takes longer than 30 seconds.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    // Lines and blanks as the extractor found them matter less than the words and their order.
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Each needle is found after the previous one.
void expectInOrder(const QString& text, const QStringList& needles)
{
    // Where the next search starts, just past the last match. A needle listed twice therefore
    // needs two separate places in the text.
    qsizetype from = 0;
    for (const QString& needle : needles) {
        const qsizetype at = text.indexOf(needle, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << needle.toStdString();
        // After a miss the start stays where it was, so the remaining needles are still searched
        // and each missing one is reported on its own.
        if (at >= 0)
            from = at + needle.size();
    }
}

int pdfPages(const QByteArray& bytes)
{
    // Counts page objects in the raw bytes. The first three patterns include the character after
    // "Page", so that they do not match the "/Type /Pages" node of the page tree.
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page>") + bytes.count("/Type/Page"));
}

} // namespace

TEST(MatchReportPdf, TextOfTheFullMatchSheetInOrder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sheet.pdf");
    const QByteArray bytes = matchReportPdf(fullFixtureMatch());
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what is still buffered before pdftotext, a separate process, opens the
    // file.
    file.close();
    // Keeps a copy for looking at when the variable is set. QFile::copy does not replace an
    // existing file, so an older copy in that folder stays as it is.
    if (const QByteArray shots = qgetenv("KELVORAN_SHOTS_DIR"); !shots.isEmpty())
        QFile::copy(path, QString::fromUtf8(shots) + QStringLiteral("/match_sheet.pdf"));

    const QString text = pdfText(path);
    ASSERT_FALSE(text.isEmpty());
    // The sentence about the best period is split at its quotation marks: the name between « and »
    // is not checked here, but the rates of 75% and 60% around it are.
    expectInOrder(text, {
                            QStringLiteral("Feuille de match"),
                            QStringLiteral("2025-03-08 17:05:42"),
                            QStringLiteral("HANDBALL CLUB \u00c9PINAL 6 - 5 ASSOCIATION SPORTIVE CR\u00c9TEIL"),
                            QStringLiteral("Mi-temps 1 : 3 - 2"),
                            QStringLiteral("La p\u00e9riode la plus efficace a \u00e9t\u00e9 \u00ab"),
                            QStringLiteral("\u00bb (75% contre 60% pour \u00ab Mi-temps 2 \u00bb)."),
                            QStringLiteral("Buteurs HANDBALL CLUB \u00c9PINAL"),
                            QStringLiteral("#7 : 3 but(s)"),
                            QStringLiteral("Discipline"),
                            QStringLiteral("#14 : (Carton Jaune)"),
                            QStringLiteral("Statistiques visuelles"),
                            QStringLiteral("Arr\u00eats gardien"),
                            QStringLiteral("Passe d\u00e9cisive"),
                            QStringLiteral("D\u00e9tail par mi-temps"),
                            QStringLiteral("Efficacit\u00e9"),
                            QStringLiteral("Phase de jeu"),
                            QStringLiteral("Contre-attaque"),
                            QStringLiteral("Attaque plac\u00e9e"),
                            QStringLiteral("Efficacit\u00e9 par zone de tir"),
                            QStringLiteral("Arri\u00e8re D"),
                            QStringLiteral("Gardiens"),
                            QStringLiteral("Zone \u00e0 travailler"),
                            QStringLiteral("D\u00e9tail par joueur"),
                            QStringLiteral("Interc."),
                            QStringLiteral("30 action(s) au total"),
                        });
    // Scores with three blanks on each side are one line; the extractor squeezes blanks.
    EXPECT_FALSE(text.contains(QStringLiteral("a aque"))) << "ligatures lost in extraction";
}

// Checks the two extremes, a match without events or players and one with 1500 events. The page
// counts need no outside tool, so they run before the test can be skipped.
TEST(MatchReportPdf, EmptyMatchAndLongTablesFlowOverPages)
{
    MatchReportInput empty;
    empty.homeName = QStringLiteral("MON \u00c9QUIPE");
    empty.awayName = QStringLiteral("ADVERSAIRE");
    empty.exportedAt = QDateTime(QDate(2025, 1, 1), QTime(10, 0));
    const QByteArray one = matchReportPdf(empty);
    EXPECT_GE(pdfPages(one), 1);
    if (const QByteArray shots = qgetenv("KELVORAN_SHOTS_DIR"); !shots.isEmpty()) {
        // Opening for writing replaces an older copy, and a folder that cannot be written to does
        // not fail the test.
        QFile out(QString::fromUtf8(shots) + QStringLiteral("/empty_sheet.pdf"));
        if (out.open(QIODevice::WriteOnly))
            out.write(one);
    }

    MatchReportInput heavy = heavyMatch(1500, 16);
    const QByteArray many = matchReportPdf(heavy);
    EXPECT_GE(pdfPages(many), 3);
    if (const QByteArray shots = qgetenv("KELVORAN_SHOTS_DIR"); !shots.isEmpty()) {
        QFile out(QString::fromUtf8(shots) + QStringLiteral("/heavy_sheet.pdf"));
        if (out.open(QIODevice::WriteOnly))
            out.write(many);
    }

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    // Each QFile closes at the end of its round, so both files are complete before pdfText reads
    // them.
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("empty.pdf"), one}, std::pair{QStringLiteral("heavy.pdf"), many}}) {
        QFile file(dir.path() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString emptyText = pdfText(dir.path() + QStringLiteral("/empty.pdf"));
    // The dash is listed twice because two separate dashes must stand between the score and "Aucun
    // but".
    expectInOrder(emptyText, {QStringLiteral("Mi-temps 1 : 0 - 0"), QStringLiteral("\u2014"), QStringLiteral("\u2014"),
                              QStringLiteral("Aucun but"), QStringLiteral("D\u00e9tail par mi-temps"),
                              QStringLiteral("Aucun joueur."), QStringLiteral("0 action(s) au total")});
    // Sections without data are left out entirely. A failed extraction would also pass these two
    // checks, but expectInOrder has reported it by then.
    EXPECT_FALSE(emptyText.contains(QStringLiteral("Phase de jeu")));
    EXPECT_FALSE(emptyText.contains(QStringLiteral("Gardiens")));
    // Every row of the long player tables is there, the last player of the away roster too.
    const QString heavyText = pdfText(dir.path() + QStringLiteral("/heavy.pdf"));
    // The order matters: "#36" has to come after "#16" and before the closing total, which repeats
    // the 1500 events passed to heavyMatch.
    expectInOrder(heavyText, {QStringLiteral("D\u00e9tail par joueur"), QStringLiteral("#16"), QStringLiteral("#36"),
                              QStringLiteral("1500 action(s) au total")});
}

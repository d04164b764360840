/*
 * Exercises the offer to resume an interrupted match that was left in the autosave file. A test
 * puts bytes at the state's autosave path, or leaves it absent, and starts checkForRecovery
 * through runRecovery. That call returns as soon as the check suspends, so the test then looks for
 * the dialog, clicks a button and waits for the done flag. What remains at the end is checked on
 * both sides: the match state in memory and the file on disk.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "core/file_io.h"
#include "support/log_capture.h"
#include "support/state_fixture.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// Serves both as the title waitForDialog looks for and as the first label text expected on the
// card.
const QString kTitle = QStringLiteral("Match interrompu d\u00e9tect\u00e9");

// A file that can't be read gives an empty array, not an error, so a wrong name only shows up in a
// test's later checks.
QByteArray fixture(const char* name)
{
    return readWholeFile(QStringLiteral(KELVORAN_TEST_DATA "/") + QString::fromUtf8(name)).value_or(QByteArray());
}

// keys is spliced between two members, so it must be a non-empty list of JSON members with no
// comma at either end. For example "homeScore":1 gives {"version":2,"homeScore":1,"homeRoster":[]
// and so on.
QByteArray autosaveWith(const char* keys)
{
    return QByteArray(R"({"version":2,)") + keys
        + R"(,"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[]})";
}

// Runs the recovery offer without waiting for it; done turns true when it has finished.
QCoro::Task<> runRecovery(MainScreenState* state, bool* done)
{
    // Only the two raw pointers are kept across this suspension, so the state and the flag must
    // outlive the check; tests wait for done before their locals go away.
    co_await state->checkForRecovery();
    *done = true;
}

// Joins the label texts in findChildren order, so a single comparison covers both wording and
// order. Button texts are not labels and stay out.
QString dialogText(AppDialog* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->card()->findChildren<QLabel*>())
        texts.append(label->text());
    return texts.join(u'|');
}

} // namespace

TEST(Recovery, NothingWorthOfferingIsDeletedSilently)
{
    // An offer needs a started match and something in it: one goal on either side is enough, while
    // 0 - 0 with no action is not. A missing score counts as 0, as in the last row.
    const struct {
        const char* keys;
        bool offered;
    } cases[] = {
        {R"("isMatchStarted":false,"homeScore":5,"awayScore":1,"database":[{"timestampMs":0,"team":"HOME","playerNumber":1,"actionTitle":"x"}])", false},
        {R"("homeScore":5,"database":[])", false}, // never marked as started
        {R"("isMatchStarted":true,"homeScore":0,"awayScore":0,"database":[])", false},
        {R"("isMatchStarted":true,"homeScore":1,"awayScore":0,"database":[])", true},
        {R"("isMatchStarted":true,"awayScore":2,"database":[])", true},
    };
    for (const auto& c : cases) {
        // A new fixture for each row keeps the state and file of one case out of the next.
        StateFixture f;
        writeFileAtomically(f.state->autosaveFile(), autosaveWith(c.keys));
        bool done = false;
        runRecovery(f.state.get(), &done);
        if (c.offered) {
            AppDialog* dialog = waitForDialog(kTitle);
            ASSERT_NE(dialog, nullptr) << c.keys;
            ASSERT_TRUE(clickButton(dialog, QStringLiteral("Ignorer (nouveau match)")));
        }
        ASSERT_TRUE(waitUntil([&] { return done; })) << c.keys;
        EXPECT_TRUE(AppDialog::openDialogs().isEmpty()) << c.keys;
        // The file goes either way: silently when nothing is offered, or because the offer was
        // declined.
        EXPECT_FALSE(QFileInfo::exists(f.state->autosaveFile())) << c.keys;
        EXPECT_FALSE(f.state->isMatchStarted);
    }
}

TEST(Recovery, AcceptingRestoresTheMatchAndKeepsTheFile)
{
    StateFixture f;
    // Older keys, and a home name typed with blanks around it.
    writeFileAtomically(f.state->autosaveFile(), fixture("snapshot_older_keys.json"));
    bool done = false;
    runRecovery(f.state.get(), &done);
    AppDialog* dialog = waitForDialog(kTitle);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isDismissible());
    // The offer prints one blank between name and score, as DefaultNamesInTheOffer shows, so the
    // extra blanks here belong to the typed name and are kept.
    EXPECT_EQ(dialogText(dialog),
              kTitle + QStringLiteral("|Une sauvegarde automatique a \u00e9t\u00e9 trouv\u00e9e :\n  MERVAUX  3 - 2 ORVANNE, 2 action(s) "
                                      "enregistr\u00e9e(s).\n\nVeux-tu reprendre ce match ?"));
    const auto buttons = dialog->card()->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Ignorer (nouveau match)"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Reprendre ce match"));

    // A tap outside does not close it.
    dialog->tapOutside();
    QTest::keyClick(dialog, Qt::Key_Escape);
    // Lets a close that was only queued take effect, so that the checks below would notice it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    ASSERT_EQ(waitForDialog(kTitle), dialog);

    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Reprendre ce match")));
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(f.state->isMatchStarted);
    EXPECT_FALSE(f.state->isClockRunning);
    EXPECT_EQ(f.state->homeScore, 3);
    EXPECT_EQ(f.state->database.size(), 2);
    // A resumed autosave is not tied to a library record, so it has no id and no library autosave
    // timer, unlike a match continued from the saved list.
    EXPECT_FALSE(f.state->savedMatchId.has_value());
    EXPECT_EQ(f.state->libraryAutosaveTimer, nullptr);
    EXPECT_TRUE(QFileInfo::exists(f.state->autosaveFile()));
}

// A home name made only of blanks counts as missing, and so does an absent opponent name; both
// fall back to the defaults. The absent away score is shown as 0.
TEST(Recovery, DefaultNamesInTheOffer)
{
    StateFixture f;
    writeFileAtomically(f.state->autosaveFile(),
                        autosaveWith(R"("isMatchStarted":true,"homeName":"  ","homeScore":1,"database":[])"));
    bool done = false;
    runRecovery(f.state.get(), &done);
    AppDialog* dialog = waitForDialog(kTitle);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialogText(dialog).contains(QStringLiteral(":\nMON \u00c9QUIPE 1 - 0 ADVERSAIRE, 0 action(s)")));
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Ignorer (nouveau match)")));
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(QFileInfo::exists(f.state->autosaveFile()));
}

TEST(Recovery, UnreadableFilesAreLoggedAndKept)
{
    // In order: JSON cut short, no database, a database that is an object, a score given as text,
    // and an array at the top level.
    const QByteArray cases[] = {
        QByteArray("{\"isMatchStarted\":true,\"homeScore\":1,\"database\":[{\"timest"),
        QByteArray(R"({"isMatchStarted":true,"homeScore":1})"),
        QByteArray(R"({"isMatchStarted":true,"homeScore":1,"database":{}})"),
        QByteArray(R"({"isMatchStarted":true,"homeScore":"1","database":[]})"),
        QByteArray(R"([1,2,3])"),
        // Offered counts, but the match itself can't be read: it is not offered.
        fixture("snapshot_event_with_real_number.json"),
    };
    for (const QByteArray& bytes : cases) {
        StateFixture f;
        writeFileAtomically(f.state->autosaveFile(), bytes);
        // Must exist before the check starts, or the message would be logged unseen.
        LogCapture log;
        bool done = false;
        runRecovery(f.state.get(), &done);
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_TRUE(AppDialog::openDialogs().isEmpty());
        EXPECT_TRUE(log.contains(QStringLiteral("Erreur de r\u00e9cup\u00e9ration auto-save (ignor\u00e9e) : "))) << bytes.toStdString();
        // Comparing the content, not just the existence, also catches a file that was rewritten.
        EXPECT_EQ(readWholeFile(f.state->autosaveFile()), bytes);
        EXPECT_FALSE(f.state->isMatchStarted);
    }
}

TEST(Recovery, NoFileOrNoScreenShowsNothing)
{
    StateFixture f;
    bool done = false;
    runRecovery(f.state.get(), &done);
    // Without a file the check never suspends, so done is already true here with no turn of the
    // event loop.
    EXPECT_TRUE(done);

    writeFileAtomically(f.state->autosaveFile(), fixture("snapshot_current_keys.json"));
    f.state->attachView(nullptr);
    // Still true from the first run; without the reset the wait below would pass at once.
    done = false;
    runRecovery(f.state.get(), &done);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(AppDialog::openDialogs().isEmpty());
    // With no view to show the offer on, the file is kept, so the match can still be offered
    // later.
    EXPECT_TRUE(QFileInfo::exists(f.state->autosaveFile()));
}

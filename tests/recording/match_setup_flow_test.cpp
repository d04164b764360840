/*
 * Drives the match setup screen with simulated clicks and keys, then compares the shared match
 * state with what the widgets show. Data runs both ways: input on the team cards and settings has
 * to reach the state, and values put straight into the state have to reach the widgets after
 * rebuild(). Flows that open a dialog are started with track(), which reports their end through a
 * bool, and the dialog is then found by its title. The last two tests also follow the file that
 * keeps the home team's name between matches.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include "core/file_io.h"
#include "recording/main_app_bar.h"
#include "recording/roster_chip.h"
#include "recording/setup_screen.h"
#include "recording/team_setup_card.h"
#include "main_screen_fixture.h"
#include "ui/icon_button.h"
#include "ui/pill_chip.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// Collects the chips the card holds at the moment of the call, at any depth below the scrolled
// widget. The list is a snapshot, so ask for it again after a roster change before using an index.
QList<RosterChip*> chipsOf(TeamSetupCard* card)
{
    return card->rosterArea()->widget()->findChildren<RosterChip*>();
}

} // namespace

using MatchSetup = MainScreenTest;

TEST_F(MatchSetup, NumbersAreAddedSortedOnceAndMarkedFromTheCard)
{
    TeamSetupCard* card = screen->setupScreen()->homeCard();
    // The field is cleared first because a refused entry stays in it: after the duplicate 3 it
    // still holds "3", and typing "ab" behind that would give "3ab".
    auto add = [&](const QString& text, bool asGoalie) {
        card->numberField()->clear();
        QTest::keyClicks(card->numberField(), text);
        QTest::mouseClick(asGoalie ? card->addGoalieButton() : card->addPlayerButton(), Qt::LeftButton);
    };
    add(QStringLiteral("25"), false);
    add(QStringLiteral("3"), false);
    add(QStringLiteral("12"), true);
    // Typed as 25, 3, 12, the numbers come out in ascending order. 12 stands in the roster as well
    // as among the goalkeepers.
    EXPECT_EQ(state().homeRoster, (QList<int>{3, 12, 25}));
    EXPECT_EQ(state().homeGoalies, (QList<int>{12}));
    EXPECT_TRUE(state().homeNumberField.text().isEmpty());
    EXPECT_TRUE(card->numberField()->text().isEmpty());
    EXPECT_TRUE(state().awayRoster.isEmpty());

    // A field player's number again, as a goalkeeper: the message, and no mark.
    add(QStringLiteral("3"), true);
    ASSERT_EQ(snackbars.size(), 1);
    EXPECT_EQ(snackbars.last(), QStringLiteral("Le num\u00e9ro 3 existe d\u00e9j\u00e0."));
    EXPECT_EQ(state().homeGoalies, (QList<int>{12}));
    EXPECT_EQ(card->numberField()->text(), QStringLiteral("3"));

    // Letters: nothing changes and nothing is said.
    add(QStringLiteral("ab"), false);
    EXPECT_EQ(snackbars.size(), 1);
    EXPECT_EQ(state().homeRoster, (QList<int>{3, 12, 25}));
    EXPECT_EQ(card->numberField()->text(), QStringLiteral("ab"));

    // The chips follow the roster, goalkeepers marked.
    QList<RosterChip*> chips = chipsOf(card);
    // A wrong count has to stop the test here, since the indexes below would run past the list.
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[1]->number(), 12);
    EXPECT_TRUE(chips[1]->isGoalie());
    EXPECT_FALSE(chips[0]->isGoalie());

    // Deleting the chip of 3 and adding 3 as a goalkeeper marks it.
    QTest::mouseClick(chips[0]->deleteButton(), Qt::LeftButton);
    // The removal is waited for, not taken as complete when the click returns.
    ASSERT_TRUE(waitUntil([&] { return !state().homeRoster.contains(3); }));
    add(QStringLiteral("3"), true);
    EXPECT_EQ(state().homeRoster, (QList<int>{3, 12, 25}));
    // Goalkeepers keep the order in which they were marked, 12 before 3, while the roster is
    // sorted.
    EXPECT_EQ(state().homeGoalies, (QList<int>{12, 3}));

    // Deleting a goalkeeper's chip unmarks it.
    chips = chipsOf(card);
    // The chips are fetched again because 3 was deleted and added back. In the order 3, 12, 25,
    // index 1 is the goalkeeper 12.
    ASSERT_EQ(chips.size(), 3);
    QTest::mouseClick(chips[1]->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !state().homeRoster.contains(12); }));
    EXPECT_EQ(state().homeGoalies, (QList<int>{3}));
    EXPECT_EQ(chipsOf(card).size(), 2);
}

TEST_F(MatchSetup, AnAddedNumberTakesTheFocusAwayFromTheField)
{
    // Keyboard focus needs an active window. Without one hasFocus() stays false, and the later
    // check that the focus has left the field would prove nothing.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    TeamSetupCard* card = screen->setupScreen()->awayCard();
    card->numberField()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return card->numberField()->hasFocus(); }));
    QTest::keyClicks(card->numberField(), QStringLiteral("7"));
    // Enter adds nothing: numbers are added with the buttons.
    QTest::keyClick(card->numberField(), Qt::Key_Return);
    EXPECT_TRUE(state().awayRoster.isEmpty());
    QTest::mouseClick(card->addPlayerButton(), Qt::LeftButton);
    EXPECT_EQ(state().awayRoster, (QList<int>{7}));
    EXPECT_FALSE(card->numberField()->hasFocus());
    // The focus has to land on the body, not merely leave the field.
    EXPECT_TRUE(screen->bodyWidget()->hasFocus());
}

TEST_F(MatchSetup, SettingsControlsWriteTheState)
{
    SetupScreen* setup = screen->setupScreen();
    EXPECT_TRUE(setup->sourceSegment(0)->isChecked());
    EXPECT_EQ(setup->sourceSegment(3), nullptr); // no camera in this build

    QTest::mouseClick(setup->sourceSegment(1), Qt::LeftButton);
    EXPECT_TRUE(state().isLiveMode);
    EXPECT_FALSE(state().isYoutubeMode);
    // isVisibleTo() tells whether the field would show if the setup screen were shown, so the
    // result does not depend on the state of the window.
    EXPECT_TRUE(setup->streamUrlEdit()->isVisibleTo(setup));
    EXPECT_FALSE(setup->youtubeUrlEdit()->isVisibleTo(setup));
    QTest::keyClicks(setup->streamUrlEdit(), QStringLiteral("http://127.0.0.1/playlist.m3u8"));
    EXPECT_EQ(state().streamUrlField.text(), QStringLiteral("http://127.0.0.1/playlist.m3u8"));

    QTest::mouseClick(setup->sourceSegment(2), Qt::LeftButton);
    // The sources exclude one another: choosing segment 2 has to switch the live flag off as well
    // as the YouTube flag on.
    EXPECT_FALSE(state().isLiveMode);
    EXPECT_TRUE(state().isYoutubeMode);
    EXPECT_TRUE(setup->sourceSegment(2)->isChecked());
    EXPECT_FALSE(setup->sourceSegment(1)->isChecked());
    EXPECT_TRUE(setup->youtubeUrlEdit()->isVisibleTo(setup));
    // Clicking the selected segment again keeps it.
    QTest::mouseClick(setup->sourceSegment(2), Qt::LeftButton);
    EXPECT_TRUE(setup->sourceSegment(2)->isChecked());

    QTest::mouseClick(setup->sourceSegment(0), Qt::LeftButton);
    // Segment 0 has no flag of its own. It is the state in which the three other modes are all
    // off.
    EXPECT_FALSE(state().isLiveMode || state().isYoutubeMode || state().isCameraMode);
    // The typed link stays for later.
    EXPECT_EQ(state().streamUrlField.text(), QStringLiteral("http://127.0.0.1/playlist.m3u8"));

    QTest::mouseClick(setup->periodsChip(3), Qt::LeftButton);
    EXPECT_EQ(state().periodsCount, 3);
    EXPECT_TRUE(setup->periodsChip(3)->isSelected());
    EXPECT_FALSE(setup->periodsChip(2)->isSelected());
    // A second click on a checkable chip could switch it off and leave no choice selected. The
    // count stays 3 and the chip stays checked.
    QTest::mouseClick(setup->periodsChip(3), Qt::LeftButton);
    EXPECT_EQ(state().periodsCount, 3);
    EXPECT_TRUE(setup->periodsChip(3)->isChecked());
    QTest::mouseClick(setup->periodsChip(2), Qt::LeftButton);
    EXPECT_EQ(state().periodsCount, 2);

    QTest::keyClicks(setup->homeCard()->nameField(), QStringLiteral("  mervaux "));
    // The state keeps the text as typed, blanks included. homeTeamName() trims and upper-cases it
    // on reading, so "  mervaux " is shown as "MERVAUX".
    EXPECT_EQ(state().homeNameField.text(), QStringLiteral("  mervaux "));
    EXPECT_EQ(state().homeTeamName(), QStringLiteral("MERVAUX"));
}

TEST_F(MatchSetup, InMatchDialogAddsOnlyAValidNewNumber)
{
    state().awayNameField.setText(QStringLiteral("orvanne"));
    state().awayRoster = {4, 20};
    state().isMatchStarted = true;
    state().rebuild();

    bool done = false;
    track(state().showAddPlayerDialog(false), &done);
    AppDialog* dialog = waitForDialog(QStringLiteral("Ajouter un joueur \u2014 ORVANNE"));
    ASSERT_NE(dialog, nullptr);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("addPlayerNumberField"));
    auto* goalie = dialog->findChild<QCheckBox*>();
    ASSERT_TRUE(field && goalie);
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Num\u00e9ro du joueur"));
    EXPECT_FALSE(goalie->isChecked());
    // The field can take the focus only if the window is active. Where the platform did not
    // activate it, the second half lets the check pass after one second.
    EXPECT_TRUE(waitUntil([&] { return field->hasFocus(); }, 1000) || !screen->isActiveWindow());

    // Letters: "Numéro invalide." and the dialog stays with its text.
    QTest::keyClicks(field, QStringLiteral("dix"));
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Ajouter")));
    // Lets queued events run, so that a dialog about to close would have done so before the
    // checks. value(0) gives an empty string when no message came, which fails the comparison
    // without reading past the list.
    QCoreApplication::processEvents();
    EXPECT_EQ(snackbars.value(0), QStringLiteral("Num\u00e9ro invalide."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("dix"));

    // A number already there: the duplicate message, still open.
    field->setText(QStringLiteral(" 20 "));
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Ajouter")));
    QCoreApplication::processEvents();
    EXPECT_EQ(snackbars.value(1), QStringLiteral("Le num\u00e9ro 20 existe d\u00e9j\u00e0."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(done);

    // Enter adds, the goalkeeper box marks, the dialog closes.
    field->setText(QStringLiteral("1"));
    goalie->setChecked(true);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(state().awayRoster, (QList<int>{1, 4, 20}));
    EXPECT_EQ(state().awayGoalies, (QList<int>{1}));
    EXPECT_TRUE(state().homeRoster.isEmpty());
}

TEST_F(MatchSetup, InMatchDialogCancelChangesNothing)
{
    state().homeRoster = {5};
    bool done = false;
    track(state().showAddPlayerDialog(true), &done);
    // No home name was typed, so the title falls back to "MON ÉQUIPE".
    AppDialog* dialog = waitForDialog(QStringLiteral("Ajouter un joueur \u2014 MON \u00c9QUIPE"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("addPlayerNumberField"))->setText(QStringLiteral("9"));
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Annuler")));
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(state().homeRoster, (QList<int>{5}));
}

TEST_F(MatchSetup, RememberedNameIsOfferedAtLaunchOnlyWhenItDiffers)
{
    enum class Answer { Yes, No, Dismiss };
    // One launch: the file before, the typed name, the answer given and the file expected after.
    // nullopt stands for no file at all, which differs from an empty one. Where offered is false,
    // the answer is not used.
    struct Case {
        const char* name;
        std::optional<QByteArray> fileBefore;
        QString typed;
        bool offered;
        QString shownName; // the name inside « »
        Answer answer;
        std::optional<QByteArray> fileAfter;
    };
    // The typed name and the stored one are compared without their outer blanks but with their
    // case. So "mervaux" against "Mervaux" leads to an offer, while " Mervaux " against "Mervaux"
    // plus a line break does not, and the file then keeps its line break. An accepted name is
    // written trimmed, in the case it was typed.
    const QList<Case> cases = {
        {"no file, accepted", std::nullopt, QStringLiteral("  mervaux hb "), true, QStringLiteral("MERVAUX HB"), Answer::Yes,
         QByteArray("mervaux hb")},
        {"no file, refused", std::nullopt, QStringLiteral("Mervaux"), true, QStringLiteral("MERVAUX"), Answer::No, std::nullopt},
        {"no file, dismissed", std::nullopt, QStringLiteral("Mervaux"), true, QStringLiteral("MERVAUX"), Answer::Dismiss,
         std::nullopt},
        {"case differs", QByteArray("Mervaux"), QStringLiteral("mervaux"), true, QStringLiteral("MERVAUX"), Answer::Yes,
         QByteArray("mervaux")},
        {"blanks differ only", QByteArray("Mervaux\n"), QStringLiteral(" Mervaux "), false, QString(), Answer::Yes,
         QByteArray("Mervaux\n")},
        {"nothing typed", QByteArray("Mervaux"), QStringLiteral("   "), false, QString(), Answer::Yes, QByteArray("Mervaux")},
        {"\u00e9 upper-cased", std::nullopt, QStringLiteral("\u00e9toile"), true, QStringLiteral("\u00c9TOILE"), Answer::No,
         std::nullopt},
    };
    const QString file = state().homeNameFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a file behind, and each case has to start from its own.
        QFile::remove(file);
        if (c.fileBefore)
            writeFileAtomically(file, *c.fileBefore);
        state().resetMatch();
        state().homeNameField.setText(c.typed);

        bool done = false;
        track(state().launchMatch(), &done);
        ASSERT_TRUE(waitUntil([&] { return done; }));
        // The match is live whether or not the offer is answered yet.
        EXPECT_TRUE(state().isMatchStarted);
        // An expected dialog gets up to five seconds to appear. When none is expected, the full
        // wait has to run out, so it is kept to 100 ms.
        AppDialog* dialog = waitForDialog(QStringLiteral("M\u00e9moriser le nom ?"), c.offered ? 5000 : 100);
        ASSERT_EQ(dialog != nullptr, c.offered);
        if (dialog) {
            EXPECT_EQ(dialogText(dialog), QStringLiteral("Veux-tu enregistrer \u00ab ") + c.shownName
                                              + QStringLiteral(" \u00bb comme nom de ton \u00e9quipe pour les prochains matchs ?"));
            switch (c.answer) {
            case Answer::Yes:
                ASSERT_TRUE(clickButton(dialog, QStringLiteral("Oui, m\u00e9moriser")));
                break;
            case Answer::No:
                ASSERT_TRUE(clickButton(dialog, QStringLiteral("Non, juste ce match")));
                break;
            case Answer::Dismiss:
                dialog->tapOutside();
                break;
            }
            // The dialog has to be gone before the next case, which looks for one with the same
            // title.
            ASSERT_TRUE(waitUntil(noDialogOpen));
        }
        // The offer answers after the launch has ended: wait for its write, if any.
        EXPECT_TRUE(waitUntil([&] { return readWholeFile(file) == c.fileAfter; }, 2000));
        // Where the file should not change, the wait above succeeds at once. The extra 50 ms leave
        // time for an unwanted write to land, and the second read would then catch it.
        QTest::qWait(50);
        EXPECT_EQ(readWholeFile(file), c.fileAfter);
    }
}

TEST_F(MatchSetup, ClearAllEmptiesTeamsAndForgetsTheName)
{
    const QString file = state().homeNameFile();
    writeFileAtomically(file, QByteArray("Mervaux"));
    state().loadRememberedHomeName();
    state().awayNameField.setText(QStringLiteral("Orvanne"));
    state().homeNumberField.setText(QStringLiteral("8"));
    state().homeRoster = {1, 8};
    state().homeGoalies = {1};
    state().awayRoster = {2};
    state().awayGoalies = {2};
    state().periodsCount = 3;
    state().halfDurationField.setText(QStringLiteral("20"));
    state().isYoutubeMode = true;
    state().youtubeUrlField.setText(QStringLiteral("https://youtu.be/abcdefghijk"));
    // The values above went straight into the state. rebuild() brings the widgets in line with
    // them before the card is read.
    state().rebuild();
    EXPECT_EQ(screen->setupScreen()->homeCard()->nameField()->text(), QStringLiteral("Mervaux"));

    auto* clearButton = qobject_cast<QToolButton*>(screen->appBar()->actionWidget(AppBarAction::ClearAll));
    ASSERT_NE(clearButton, nullptr);
    EXPECT_EQ(clearButton->accessibleName(), QStringLiteral("Tout effacer"));

    // Cancelled, then dismissed: nothing changes.
    for (const bool dismiss : {false, true}) {
        QTest::mouseClick(clearButton, Qt::LeftButton);
        AppDialog* dialog = waitForDialog(QStringLiteral("Tout effacer ?"));
        ASSERT_NE(dialog, nullptr);
        if (dismiss)
            dialog->tapOutside();
        else
            ASSERT_TRUE(clickButton(dialog, QStringLiteral("Annuler")));
        ASSERT_TRUE(waitUntil(noDialogOpen));
        // Nothing is expected to happen, so there is no condition to wait for. The pause gives a
        // wrongly started clearing time to show.
        QTest::qWait(50);
        EXPECT_EQ(state().homeRoster, (QList<int>{1, 8}));
        EXPECT_TRUE(QFile::exists(file));
    }

    QTest::mouseClick(clearButton, Qt::LeftButton);
    AppDialog* dialog = waitForDialog(QStringLiteral("Tout effacer ?"));
    ASSERT_NE(dialog, nullptr);
    // The last "é" and "cran" are separate literals because a hex escape takes in every hex digit
    // that follows: written together, the "c" would become part of the escape.
    EXPECT_EQ(dialogText(dialog).toUtf8(),
              QByteArray("Les noms des deux \xc3\xa9quipes et les num\xc3\xa9ros de joueurs saisis sur cet \xc3\xa9" "cran seront "
                         "effac\xc3\xa9s. Vos matchs d\xc3\xa9j\xc3\xa0 enregistr\xc3\xa9s dans \"Mes matchs\" ne sont pas "
                         "concern\xc3\xa9s."));
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Tout effacer")));
    // The clearing is waited for through the home roster alone. The checks below then expect the
    // rest to be cleared by the same moment.
    ASSERT_TRUE(waitUntil([&] { return state().homeRoster.isEmpty(); }));

    EXPECT_TRUE(state().homeNameField.text().isEmpty());
    EXPECT_TRUE(state().awayNameField.text().isEmpty());
    EXPECT_TRUE(state().homeNumberField.text().isEmpty());
    EXPECT_TRUE(state().homeRoster.isEmpty() && state().homeGoalies.isEmpty());
    EXPECT_TRUE(state().awayRoster.isEmpty() && state().awayGoalies.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(screen->setupScreen()->homeCard()->nameField()->text().isEmpty());
    EXPECT_TRUE(chipsOf(screen->setupScreen()->homeCard()).isEmpty());
    // Period settings and the video choice stay.
    EXPECT_EQ(state().periodsCount, 3);
    EXPECT_EQ(state().halfDurationField.text(), QStringLiteral("20"));
    EXPECT_TRUE(state().isYoutubeMode);
    EXPECT_EQ(state().youtubeUrlField.text(), QStringLiteral("https://youtu.be/abcdefghijk"));

    // The next start shows no home name.
    state().loadRememberedHomeName();
    EXPECT_TRUE(state().homeNameField.text().isEmpty());
}

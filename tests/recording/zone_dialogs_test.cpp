/*
 * Taps and clicks through the shot, turnover and goal zone dialogs and checks which answer each
 * button gives. A test creates a dialog on the fixture's window, hands it to askInto with an Asked
 * record, waits for the dialog to appear, acts on it and reads the answer once asked.done is true.
 * The option dialogs are only built and read, without being asked. Court taps are given either in
 * court units through tapCourt or in exact pixels through tapAt.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "recording/court_canvas.h"
#include "recording/goal_zone_dialog.h"
#include "recording/option_dialog.h"
#include "recording/shot_court_dialog.h"
#include "recording/turnover_zone_dialog.h"
#include "recording_test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// Gives each test its own exposed window to open dialogs on. A failed assertion in SetUp keeps the
// test body from running.
class ZoneDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1000, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
};

} // namespace

TEST_F(ZoneDialogs, ShotDialogValidatesOnlyAfterATapAndAnswersTheLastTap)
{
    auto* dialog = new ShotCourtDialog(&window, u"But"_qs, 7);
    Asked asked;
    askInto(dialog, &asked);
    // Comparing the pointer as well as the title makes sure that the dialog found is the one
    // created above.
    ASSERT_EQ(waitForDialog(u"Zone du But (Joueur #7)"_qs), dialog);
    EXPECT_FALSE(dialog->isDismissible());
    EXPECT_EQ(dialog->court()->size(), QSize(360, 232));
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"Tape l'endroit du tir"_qs));
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"— choisis une zone —"_qs));
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"Phase de jeu (attaque placée par défaut)"_qs));
    // The phase is already chosen before any click, so an answer has a phase even when the user
    // leaves the choice alone.
    EXPECT_EQ(dialog->selectedPhase(), u"AP"_qs);

    // Disabled: a click on "Valider" does nothing, a tap outside does not close it.
    EXPECT_FALSE(dialog->validateButton()->isEnabled());
    QTest::mouseClick(dialog->validateButton(), Qt::LeftButton);
    dialog->tapOutside();
    // Runs the event loop for a moment so that a close wrongly started by the click or the tap
    // could reach asked.done before it is checked.
    QTest::qWait(20);
    EXPECT_FALSE(asked.done);

    // Court x counts from the middle and is negative to the left; y counts from the top edge of
    // the court.
    tapCourt(dialog, -8, 3); // left wing
    EXPECT_EQ(dialog->selectedZone(), u"Aile G"_qs);
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"Zone : Aile G"_qs));
    ASSERT_TRUE(dialog->court()->marker().has_value());
    EXPECT_TRUE(dialog->validateButton()->isEnabled());

    // A second tap moves the marker and changes the zone; the phase may change after the tap.
    tapCourt(dialog, 0, 8);
    EXPECT_EQ(dialog->selectedZone(), u"Central"_qs);
    ASSERT_TRUE(clickButton(dialog, u"Contre-attaque"_qs));
    EXPECT_EQ(dialog->selectedPhase(), u"CA"_qs);
    ASSERT_TRUE(clickButton(dialog, u"Valider"_qs));
    ASSERT_TRUE(waitUntil([&] { return asked.done; }));

    // The raw answer is a QVariant; answerOf turns it into an optional location, which has to be
    // checked before it is dereferenced.
    const auto location = ShotCourtDialog::answerOf(asked.answer);
    ASSERT_TRUE(location.has_value());
    EXPECT_EQ(location->zone, u"Central"_qs);
    EXPECT_EQ(location->phase, u"CA"_qs);
    // Both coordinates are optional, so they are checked before the lines below dereference them.
    ASSERT_TRUE(location->x && location->y);
    // The stored position is a fraction of the court size. Court point (0, 8) at 18 pixels per
    // unit is pixel ((0 + 10) * 18, 8 * 18) = (180, 144), which gives 180 / 360 = 0.5 and 144 /
    // 232. The tolerance of 0.003 is about one pixel of the width.
    EXPECT_NEAR(*location->x, 0.5, 0.003);
    EXPECT_NEAR(*location->y, 144.0 / 232, 0.003);
}

TEST_F(ZoneDialogs, SevenMetreThrowWithoutTapKeepsTheSelectedPhaseAndNoPosition)
{
    // The first round leaves the default phase and the second picks the counter-attack, which
    // shows that the throw button takes over the current phase and not a fixed one.
    for (const bool counterAttack : {false, true}) {
        auto* dialog = new ShotCourtDialog(&window, u"Tir"_qs, 11);
        Asked asked;
        askInto(dialog, &asked);
        ASSERT_EQ(waitForDialog(u"Zone du Tir (Joueur #11)"_qs), dialog);
        if (counterAttack) {
            ASSERT_TRUE(clickButton(dialog, u"Contre-attaque"_qs));
        }
        ASSERT_TRUE(clickButton(dialog, u"🎯 Jet de 7m"_qs));
        ASSERT_TRUE(waitUntil([&] { return asked.done; }));
        const auto location = ShotCourtDialog::answerOf(asked.answer);
        ASSERT_TRUE(location.has_value());
        // Compares the whole struct, so a position that was filled in by mistake fails the test
        // too.
        EXPECT_EQ(*location, (ShotLocation{u"7m"_qs, std::nullopt, std::nullopt, counterAttack ? u"CA"_qs : u"AP"_qs}));
    }
}

TEST_F(ZoneDialogs, SevenMetreThrowAfterATapStillHasNoPosition)
{
    auto* dialog = new ShotCourtDialog(&window, u"But"_qs, 3);
    Asked asked;
    askInto(dialog, &asked);
    ASSERT_TRUE(waitForDialog());
    // This tap selects a zone and a position, and the throw button must drop both: the zone
    // becomes "7m" and x and y stay empty.
    tapCourt(dialog, 6, 2);
    ASSERT_TRUE(clickButton(dialog, u"🎯 Jet de 7m"_qs));
    ASSERT_TRUE(waitUntil([&] { return asked.done; }));
    const auto location = ShotCourtDialog::answerOf(asked.answer);
    ASSERT_TRUE(location.has_value());
    EXPECT_EQ(location->zone, u"7m"_qs);
    EXPECT_FALSE(location->x.has_value());
    EXPECT_FALSE(location->y.has_value());
}

TEST_F(ZoneDialogs, TapsAtTheZoneBorders)
{
    // The dialog's own tap handling, at exact pixels of the 360 px court (b = 18).
    struct Case {
        // Fractional pixels are needed to land just beyond a border: 271.8 / 18 - 10 = 5.1.
        QPointF pixel;
        const char16_t* zone;
        // The expected position as fractions of the 360 by 232 court.
        QPointF stored;
    };
    // The cases pair up around the borders. At y = 6.5, x = 5 is still "Pivot" while x = 5.1 is
    // "Arrière D"; at x = 5.1, y = 6 is still "Aile D" while y = 6.5 is not; at y = 8, x = -3.5 is
    // still "Central" while x = -3.6 is "Arrière G". So the border values 5, 6 and -3.5 belong to
    // the first zone of each pair.
    const Case cases[] = {
        {{270, 117}, u"Pivot", {0.75, 117.0 / 232}},       // x = 5, y = 6.5
        {{271.8, 108}, u"Aile D", {271.8 / 360, 108.0 / 232}}, // x = 5.1, y = 6
        {{271.8, 117}, u"Arrière D", {271.8 / 360, 117.0 / 232}},
        {{117, 144}, u"Central", {117.0 / 360, 144.0 / 232}},   // x = -3.5, y = 8
        {{115.2, 144}, u"Arrière G", {115.2 / 360, 144.0 / 232}},
    };
    auto* dialog = new TurnoverZoneDialog(&window, 4);
    Asked asked;
    askInto(dialog, &asked);
    ASSERT_TRUE(waitForDialog());
    // One dialog takes all the taps, so each case also checks that a new tap replaces the zone and
    // position of the one before.
    for (const Case& c : cases) {
        dialog->tapAt(c.pixel);
        EXPECT_EQ(dialog->selectedZone(), QString::fromUtf16(c.zone));
        ASSERT_TRUE(dialog->tapPosition().has_value());
        // The tight tolerance shows that the position is stored without rounding to whole pixels.
        EXPECT_NEAR(dialog->tapPosition()->x(), c.stored.x(), 1e-9);
        EXPECT_NEAR(dialog->tapPosition()->y(), c.stored.y(), 1e-9);
    }
    // Ends the dialog while asked is still in scope, since askInto was given its address.
    clickButton(dialog, u"Passer"_qs);
    ASSERT_TRUE(waitUntil([&] { return asked.done; }));
}

// "Valider" answers the zone name alone, without a position. "Passer" answers an empty string even
// when a zone was tapped before it.
TEST_F(ZoneDialogs, TurnoverDialogAnswersTheZoneOnlyOrNothing)
{
    {
        auto* dialog = new TurnoverZoneDialog(&window, 8);
        Asked asked;
        askInto(dialog, &asked);
        ASSERT_EQ(waitForDialog(u"Zone de la perte de balle (Joueur #8)"_qs), dialog);
        EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"Tape l'endroit du terrain"_qs));
        EXPECT_FALSE(dialog->validateButton()->isEnabled());
        tapCourt(dialog, 0, 3);
        ASSERT_TRUE(clickButton(dialog, u"Valider"_qs));
        ASSERT_TRUE(waitUntil([&] { return asked.done; }));
        EXPECT_EQ(asked.answer, QVariant(u"Pivot"_qs));
    }
    {
        auto* dialog = new TurnoverZoneDialog(&window, 8);
        Asked asked;
        askInto(dialog, &asked);
        ASSERT_TRUE(waitForDialog());
        tapCourt(dialog, 0, 3);
        ASSERT_TRUE(clickButton(dialog, u"Passer"_qs));
        ASSERT_TRUE(waitUntil([&] { return asked.done; }));
        // Skipping still gives a valid QVariant that holds an empty text, which differs from a
        // default QVariant where no answer was set.
        EXPECT_TRUE(asked.answer.isValid());
        EXPECT_TRUE(asked.answer.toString().isEmpty());
    }
}

TEST_F(ZoneDialogs, GoalZoneDialogAnswersTheCellKeyOrNothing)
{
    {
        auto* dialog = new GoalZoneDialog(&window, u"Arrêt"_qs, 1);
        Asked asked;
        askInto(dialog, &asked);
        ASSERT_EQ(waitForDialog(u"Zone de la cage (Arrêt · Joueur #1)"_qs), dialog);
        EXPECT_FALSE(dialog->isDismissible());
        EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"— aucune zone —"_qs));
        EXPECT_FALSE(dialog->validateButton()->isEnabled());
        ASSERT_TRUE(tapGoalCell(dialog, u"Haut G"_qs));
        ASSERT_TRUE(tapGoalCell(dialog, u"Bas D"_qs));
        ASSERT_TRUE(tapGoalCell(dialog, u"Bas D"_qs)); // tapping the selected cell keeps it
        EXPECT_EQ(dialog->selectedZone(), u"Bas D"_qs);
        EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"Zone : Bas D"_qs));
        // The dialog must survive this tap, because "Valider" is clicked on it next.
        dialog->tapOutside();
        ASSERT_TRUE(clickButton(dialog, u"Valider"_qs));
        ASSERT_TRUE(waitUntil([&] { return asked.done; }));
        EXPECT_EQ(asked.answer, QVariant(u"Bas D"_qs));
    }
    {
        auto* dialog = new GoalZoneDialog(&window, u"But"_qs, 9);
        Asked asked;
        askInto(dialog, &asked);
        ASSERT_EQ(waitForDialog(u"Zone de la cage (But · Joueur #9)"_qs), dialog);
        // A cell is selected first to show that "Passer" discards the selection.
        ASSERT_TRUE(tapGoalCell(dialog, u"Milieu C"_qs));
        ASSERT_TRUE(clickButton(dialog, u"Passer"_qs));
        ASSERT_TRUE(waitUntil([&] { return asked.done; }));
        EXPECT_TRUE(asked.answer.toString().isEmpty());
    }
}

// Collects every push button of the dialog, so an extra button fails the test as much as a missing
// or misplaced one. The order compared is that of the child objects, not their place on the
// screen.
TEST_F(ZoneDialogs, OptionDialogsShowTheirOptionsInOrder)
{
    struct Case {
        OptionDialog::Kind kind;
        QString title;
        QStringList texts;
    };
    // Texts must match code point for code point, including the joined signs and the variation
    // selector U+FE0F after some emoji.
    const Case cases[] = {
        {OptionDialog::Kind::ErrorType, u"Type d'erreur (Joueur #4)"_qs,
         {u"🔀 Mauvaise passe"_qs, u"\U0001F6B6\u2642\uFE0F Marcher"_qs, u"💥 Passage en force"_qs, u"🏀 Reprise dribble"_qs,
          u"⚠️ Perte ballon"_qs, u"📍 Zone"_qs}},
        {OptionDialog::Kind::ShotType, u"Zone du tir arrêté (Joueur #4)"_qs,
         {u"🦅 Tir aile"_qs, u"💥 Tir lointain"_qs, u"\U0001F93E\u2642\uFE0F Tir 6m"_qs, u"🎯 Tir 7m"_qs}},
        {OptionDialog::Kind::InterceptionType, u"Type d'interception (Joueur #4)"_qs,
         {u"🔀 Passe interceptée"_qs, u"🏀 Dribble contré"_qs, u"🥅 Relance interceptée"_qs, u"⚡ Contre-attaque déclenchée"_qs}},
        {OptionDialog::Kind::Sanction, u"Sanction Faute (Joueur #4)"_qs,
         {u"🏳️ Simple"_qs, u"🟨 Jaune"_qs, u"⏱️ 2 min"_qs, u"🟥 Rouge"_qs, u"🟦 Bleu"_qs}},
    };
    for (const Case& c : cases) {
        auto* dialog = new OptionDialog(&window, c.kind, 4);
        EXPECT_EQ(dialog->title(), c.title);
        EXPECT_FALSE(dialog->isDismissible());
        QStringList shown;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            shown.append(button->text());
        EXPECT_EQ(shown, c.texts);
        // The dialog was not asked, so no answer closes it; it is deleted here and does not pile
        // up on the window.
        delete dialog;
    }
}

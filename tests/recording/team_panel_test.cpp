/*
 * Drives real team panels in a shown window and checks what a user would see and click. The tests
 * set fields of the shared MainScreenState, build a panel or call refresh() on it, then read the
 * visible labels and buttons. Clicks go the other way: they change the state or start a recording,
 * which is followed through its dialogs. A change to the state needs a refresh() before the
 * widgets are read again.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "recording/stat_button.h"
#include "recording/team_panel.h"
#include "recording_test_support.h"
#include "ui/elided_label.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// GoogleTest builds a new fixture for each test, so the window, the state and its database start
// fresh every time.
class TeamPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1100, 850);
        window.show();
        // A fatal failure here keeps the test body from running, so no test clicks on a window
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        state.attachView(&window);
        // Blanks and lower case are deliberate: the header is expected to show the trimmed,
        // upper-case form. The away name stays empty, which brings out its default.
        state.homeNameField.setText(u"  qjx mervaux "_qs);
        state.homeRoster = {1, 7, 9};
        // A single goalkeeper, so the chips are absent until a test adds a second one.
        state.homeGoalies = {1};
        state.awayRoster = {3, 5};
        state.homeScore = 4;
    }

    TeamPanel* panel(bool home)
    {
        // The window owns the panel, so tests must not delete it. A child added to a window
        // already on screen stays hidden until show() is called.
        auto* p = new TeamPanel(state, home, &window);
        p->setGeometry(0, 0, 280, 800);
        p->show();
        return p;
    }

    // Texts of the visible buttons, top to bottom and left to right as laid out.
    static QStringList visibleButtons(QWidget* root)
    {
        // Lets pending layout run first; positions read straight after a change could be the old
        // ones.
        QTest::qWait(10);
        QList<QPushButton*> buttons;
        for (QPushButton* button : root->findChildren<QPushButton*>()) {
            // findChildren also returns hidden buttons. Visibility is asked relative to root, so
            // the answer doesn't depend on whether root itself is on screen.
            if (button->isVisibleTo(root))
                buttons.append(button);
        }
        // The buttons sit in different parents, so their positions are mapped to root before
        // comparing. Only an equal y counts as the same row: (140, 40) comes after (8, 40) and
        // before (8, 90).
        std::stable_sort(buttons.begin(), buttons.end(), [root](QPushButton* a, QPushButton* b) {
            const QPoint pa = a->mapTo(root, QPoint(0, 0));
            const QPoint pb = b->mapTo(root, QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList texts;
        for (QPushButton* button : buttons)
            texts.append(button->text());
        return texts;
    }

    QWidget window;
    MainScreenState state;
};

} // namespace

TEST_F(TeamPanelTest, SectionsAndButtonsInOrder)
{
    TeamPanel* home = panel(true);
    EXPECT_EQ(findByAccessibleName<ElidedLabel>(home, u"QJX MERVAUX"_qs) != nullptr, true);
    EXPECT_TRUE(visibleLabelTexts(home).contains(u"4"_qs));
    // The whole list is compared, so an extra section or a goalkeeper row would fail here. The
    // team name is not part of it and is looked up by accessible name above.
    EXPECT_EQ(visibleLabelTexts(home), (QStringList{u"4"_qs, u"ATTAQUE"_qs, u"DÉFENSE / GARDIEN"_qs, u"DISCIPLINE"_qs}));
    // Only QPushButtons are listed, which is why the import and export tool buttons don't appear.
    EXPECT_EQ(visibleButtons(home), (QStringList{u"Temps mort"_qs, u"Bilan"_qs, u"But"_qs, u"Tir raté"_qs, u"Perte de balle"_qs,
                                                 u"Arrêt gardien"_qs, u"Interception"_qs, u"Faute"_qs,
                                                 u"Ajouter une action"_qs, u"Ajouter un joueur"_qs}));
    // The column scrolls vertically inside the panel.
    EXPECT_FALSE(home->findChildren<QScrollArea*>().isEmpty());
    // The action buttons take the colour and icon of their row of the action table.
    QStringList shown;
    for (StatButton* button : home->findChildren<StatButton*>()) {
        const auto& rows = builtInActions();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ActionMeta& r) { return r.label == button->text(); });
        // Stops before the lines below dereference the end iterator when a label has no row in the
        // table.
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(button->color(), QColor::fromRgba(row->color));
        EXPECT_EQ(button->iconName(), row->icon);
        shown.append(button->text());
    }
    // Without this count the loop would also pass on a panel with no action buttons.
    EXPECT_EQ(shown.size(), 6);
}

TEST_F(TeamPanelTest, HeaderFollowsTheStateOnRefresh)
{
    TeamPanel* away = panel(false);
    EXPECT_NE(findByAccessibleName<ElidedLabel>(away, u"ADVERSAIRE"_qs), nullptr);
    state.awayNameField.setText(u"Nantes"_qs);
    state.awayScore = 12;
    // The same panel must pick up the new name and score; it is not built again.
    away->refresh();
    EXPECT_NE(findByAccessibleName<ElidedLabel>(away, u"NANTES"_qs), nullptr);
    EXPECT_TRUE(visibleLabelTexts(away).contains(u"12"_qs));
}

TEST_F(TeamPanelTest, GoalkeeperChipsOnlyFromTwoGoalkeepers)
{
    TeamPanel* home = panel(true);
    EXPECT_FALSE(visibleLabelTexts(home).contains(u"GB en poste :"_qs));

    state.homeRoster = {1, 7, 9, 16};
    // Given in descending order, so that the ascending chips checked below can't come from the
    // list order alone.
    state.homeGoalies = {16, 1};
    home->refresh();
    QTest::qWait(10);
    EXPECT_TRUE(visibleLabelTexts(home).contains(u"GB en poste :"_qs));
    QPushButton* chip1 = findButton(home, u"#1"_qs);
    QPushButton* chip16 = findButton(home, u"#16"_qs);
    ASSERT_NE(chip1, nullptr);
    ASSERT_NE(chip16, nullptr);
    // Ascending order, none selected while none is chosen.
    const QStringList buttons = visibleButtons(home);
    // Together these place the chips after the last attack button and before "Arrêt gardien", at
    // the head of the defence section.
    EXPECT_LT(buttons.indexOf(u"#1"_qs), buttons.indexOf(u"#16"_qs));
    EXPECT_LT(buttons.indexOf(u"#16"_qs), buttons.indexOf(u"Arrêt gardien"_qs));
    EXPECT_GT(buttons.indexOf(u"#1"_qs), buttons.indexOf(u"Perte de balle"_qs));
    EXPECT_FALSE(chip1->isChecked());
    EXPECT_FALSE(chip16->isChecked());

    QTest::mouseClick(chip16, Qt::LeftButton);
    EXPECT_EQ(state.homeGoalieOnNet, std::optional<int>(16));
    home->refresh();
    QTest::qWait(10);
    // The chips are looked up again and not reached through chip1 and chip16, so the check holds
    // even if refresh() builds new ones.
    ASSERT_NE(findButton(home, u"#16"_qs), nullptr);
    EXPECT_TRUE(findButton(home, u"#16"_qs)->isChecked());
    EXPECT_FALSE(findButton(home, u"#1"_qs)->isChecked());

    // Tapping the selected chip keeps it; the choice cannot be cleared from here.
    QTest::mouseClick(findButton(home, u"#16"_qs), Qt::LeftButton);
    EXPECT_EQ(state.homeGoalieOnNet, std::optional<int>(16));
}

TEST_F(TeamPanelTest, CustomActionsSectionAndExportOnlyWithCustomActions)
{
    TeamPanel* home = panel(true);
    auto* exportButton = findByAccessibleName<QToolButton>(home, u"Exporter mes actions personnalisées"_qs);
    auto* importButton = findByAccessibleName<QToolButton>(home, u"Importer des actions personnalisées"_qs);
    // The lookup finds hidden widgets too: the export button must exist from the start and merely
    // be invisible while there are no custom actions.
    ASSERT_NE(exportButton, nullptr);
    ASSERT_NE(importButton, nullptr);
    EXPECT_FALSE(exportButton->isVisibleTo(home));
    EXPECT_TRUE(importButton->isVisibleTo(home));
    EXPECT_EQ(importButton->toolTip(), u"Importer des actions personnalisées"_qs);
    EXPECT_FALSE(visibleLabelTexts(home).contains(u"PERSONNALISÉ"_qs));

    state.customActions = {CustomActionMeta{u"\U0001F3F7\uFE0F Exclusion 2 min"_qs, u"Exclusion 2 min"_qs, 0xFF9B59B6},
                           CustomActionMeta{u"\U0001F3F7\uFE0F Tir sur poteau"_qs, u"Tir sur poteau"_qs, 0xFFFFC107}};
    // exportButton is used again after this call, so refresh() must show or hide that button and
    // not replace it.
    home->refresh();
    QTest::qWait(10);
    EXPECT_TRUE(exportButton->isVisibleTo(home));
    EXPECT_TRUE(visibleLabelTexts(home).contains(u"PERSONNALISÉ"_qs));
    const QStringList buttons = visibleButtons(home);
    const qsizetype first = buttons.indexOf(u"Exclusion 2 min"_qs);
    // A missing button gives -1, and first + 1 would then point at the first button of the panel.
    ASSERT_GE(first, 0);
    // value() returns an empty string past the end, so a missing second button fails the
    // comparison and not the list access.
    EXPECT_EQ(buttons.value(first + 1), u"Tir sur poteau"_qs);
    EXPECT_GT(first, buttons.indexOf(u"Faute"_qs));
    EXPECT_LT(first, buttons.indexOf(u"Ajouter une action"_qs));

    // Its button records with the custom id as the key, through the player picker.
    QTest::mouseClick(findButton(home, u"Tir sur poteau"_qs), Qt::LeftButton);
    AppDialog* picker = waitForDialog(u"Qui a fait : \U0001F3F7\uFE0F Tir sur poteau ?"_qs);
    ASSERT_NE(picker, nullptr);
    // Closes the picker without choosing a player, and the wait below makes sure no dialog stays
    // open for the rest of the test.
    picker->tapOutside();
    EXPECT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));

    // The way back matters too: with the last custom action gone, the heading, its buttons and the
    // export button must disappear.
    state.customActions.clear();
    home->refresh();
    QTest::qWait(10);
    EXPECT_FALSE(exportButton->isVisibleTo(home));
    EXPECT_FALSE(visibleLabelTexts(home).contains(u"PERSONNALISÉ"_qs));
    EXPECT_FALSE(visibleButtons(home).contains(u"Tir sur poteau"_qs));
}

// The width of the label's ink as the button paints it: the white columns after the icon.
static int paintedLabelWidth(QWidget* button)
{
    // grab() renders the button into an image of its own, so other windows can't cover it.
    const QImage image = button->grab().toImage();
    QList<int> inked;
    // The middle band only: the rounded corners lie outside it.
    for (int x = 0; x < image.width(); ++x) {
        // For a button 40 pixels high this scans rows 10 to 29.
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
            const QColor c = image.pixelColor(x, y);
            // Only opaque, nearly white pixels count as ink; coloured background and dim
            // antialiased edges are left out.
            if (c.alpha() == 255 && c.red() > 230 && c.green() > 230 && c.blue() > 230) {
                inked.append(x);
                // One hit is enough for a column, so each x is listed once and the list stays
                // ascending.
                break;
            }
        }
    }
    if (inked.isEmpty())
        return 0;
    // The label begins after the widest blank run: the gap between icon and text.
    qsizetype start = 0;
    int widestGap = 0;
    // With ink at 10, 11, 12, 20, 21, 23 and 24 the widest step is 8, at index 3, so the label
    // starts at 20 and the result is 24 - 20 + 1 = 5. On equal steps the first one wins.
    for (qsizetype i = 1; i < inked.size(); ++i) {
        if (inked[i] - inked[i - 1] > widestGap) {
            widestGap = inked[i] - inked[i - 1];
            start = i;
        }
    }
    return inked.last() - inked[start] + 1;
}

// Qt reads a single & in button text as a mnemonic: "R&D" would be painted as "RD" and answer to
// Alt+D. The test checks the painted width and the keyboard separately.
TEST_F(TeamPanelTest, AnAmpersandInACustomLabelIsShownAndMakesNoShortcut)
{
    window.activateWindow();
    // Shortcuts need an active window. Without this, the Alt+D check could pass merely because the
    // key reached nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    state.customActions = {CustomActionMeta{u"\U0001F3F7\uFE0F R&D"_qs, u"R&D"_qs, 0xFF9B59B6}};
    TeamPanel* home = panel(true);
    QTest::qWait(10);
    auto* button = findByAccessibleName<StatButton>(home, u"R&D"_qs);
    ASSERT_NE(button, nullptr);
    const QFontMetrics metrics(button->font());
    const int painted = paintedLabelWidth(button);
    // Two pixels allow for antialiased edges. The next check asks for more than four pixels of
    // difference from "RD", so a swallowed & can't slip through.
    EXPECT_NEAR(painted, metrics.tightBoundingRect(u"R&D"_qs).width(), 2);
    EXPECT_GT(std::abs(painted - metrics.tightBoundingRect(u"RD"_qs).width()), 4);

    // Alt+D is nobody's shortcut: no recording starts.
    home->setFocus();
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    // The absence of a dialog can't be waited for, so a fixed time is given for one to open.
    QTest::qWait(300);
    EXPECT_TRUE(AppDialog::openDialogs().isEmpty());

    // The same button does open the picker when clicked, which shows that the silence above came
    // from the key and not from a dead button.
    QTest::mouseClick(button, Qt::LeftButton);
    AppDialog* picker = waitForDialog(u"Qui a fait : \U0001F3F7\uFE0F R&D ?"_qs);
    ASSERT_NE(picker, nullptr);
    picker->tapOutside();
    EXPECT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));
}

TEST_F(TeamPanelTest, ActionButtonsStartARecordingForTheirSide)
{
    TeamPanel* away = panel(false);
    QTest::mouseClick(findButton(away, u"Perte de balle"_qs), Qt::LeftButton);
    AppDialog* picker = waitForDialog(u"Qui a fait : \u26A0\uFE0F Perte de Balle ?"_qs);
    ASSERT_NE(picker, nullptr);
    // A collective turnover has no player, so this one click in the picker completes the recording
    // without an error type dialog.
    ASSERT_TRUE(clickButton(picker, u"Jeu passif (collectif)"_qs));
    // The event arrives only after the event loop has run. The assertion also protects first()
    // below, which needs a non-empty list.
    ASSERT_TRUE(waitUntil([&] { return state.database.size() == 1; }));
    EXPECT_EQ(state.database.first().team, u"AWAY"_qs);
    EXPECT_EQ(state.database.first().actionTitle, u"⚠️ Perte de Balle (Jeu passif)"_qs);
}

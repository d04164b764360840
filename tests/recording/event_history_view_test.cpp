/*
 * Drives the history list of the recording screen through a real window and checks what a user or
 * a screen reader would find on it. Events go into state.database, the view turns them into cards,
 * and the tests read the cards back as joined text. A view shows the state as it was when built or
 * last refreshed, so a test fills the database before calling view() and calls refresh() after
 * later changes. Undo travels the other way, from the button in the view to the state.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>

#include "match/action_keys.h"
#include "recording/event_history_view.h"
#include "recording/main_screen_state.h"
#include "recording_test_support.h"
#include "support/card_list_support.h"
#include "ui/elided_label.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

class EventHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(900, 700);
        window.show();
        // A fatal failure here makes GoogleTest skip the test body, so no clicks are sent to a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        state.attachView(&window);
        state.homeNameField.setText(u"Mervaux"_qs);
        state.awayNameField.setText(u"Nantes"_qs);
    }

    EventHistoryView* view()
    {
        // The window is the parent and deletes the view, so tests hold a plain pointer.
        auto* v = new EventHistoryView(state, &window);
        v->setFixedWidth(600);
        v->show();
        return v;
    }

    static QStringList cardNames(EventHistoryView* v) { return cardTexts(v->list()); }

    QWidget window;
    MainScreenState state;
};

} // namespace

TEST_F(EventHistoryTest, EmptyListShowsItsText)
{
    EventHistoryView* v = view();
    EXPECT_TRUE(visibleLabelTexts(v).contains(u"Aucune action enregistrée"_qs));
    EXPECT_NE(findByAccessibleName<ElidedLabel>(v, u"HISTORIQUE  ·  clic pour revoir"_qs), nullptr);
    ASSERT_NE(findButton(v, u"Annuler"_qs), nullptr);
    // Undo stays enabled even with nothing to undo; pressing it then has no effect.
    EXPECT_TRUE(findButton(v, u"Annuler"_qs)->isEnabled());
    EXPECT_TRUE(cardNames(v).isEmpty());
}

TEST_F(EventHistoryTest, CardsNewestFirstWithTeamPlayerTimeAndLabel)
{
    // Cards follow the reverse order of the list, not the clock: the 61:05 event was added first
    // and ends up at the bottom, shown as 01:05. Player 0 reads as "Banc / Équipe", and the legacy
    // team key is shown under the home name.
    state.database = {
        makeEvent(61min + 5s, u"HOME"_qs, 7, u"🟢 But (Aile D) · Contre-attaque"_qs),
        makeEvent(30min, u"ARBITRAGE"_qs, 0, keys::periodBreak),
        makeEvent(31min + 2s, u"AWAY"_qs, 0, keys::timeOut),
        makeEvent(32min, u"QJX MERVAUX"_qs, 11, u"⚠️ Faute (2 min)"_qs),
    };
    EventHistoryView* v = view();
    EXPECT_EQ(cardNames(v), (QStringList{
                                u"MERVAUX · #11 · 32:00 · Faute (2 min)"_qs,
                                u"NANTES · Banc / Équipe · 31:02 · Temps mort"_qs,
                                u"ARBITRAGE · Banc / Équipe · 30:00 · Mi-temps"_qs,
                                u"MERVAUX · #7 · 01:05 · But (Aile D) · Contre-attaque"_qs,
                            }));
    // No seekable video: no pin, only the replay picture.
    EXPECT_TRUE(v->findChildren<QToolButton*>().isEmpty());
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(v->list()->buttonsOf(row).isEmpty());
}

TEST_F(EventHistoryTest, HasNoScrollingOfItsOwnAndGrowsWithItsContent)
{
    EventHistoryView* v = view();
    EXPECT_TRUE(v->findChildren<QScrollArea*>().isEmpty());
    QTest::qWait(10);
    // Taken before any event exists, as the base for the growth check below.
    const int emptyHeight = v->sizeHint().height();
    for (int i = 0; i < 30; ++i)
        state.database.append(makeEvent(std::chrono::seconds(i * 10), u"HOME"_qs, 7, keys::missedShot));
    v->refresh();
    QTest::qWait(10); // new cards show on the next turn of the event loop
    const int fullHeight = v->sizeHint().height();
    // 30 more cards must add over 900 pixels, more than 30 each. A view that scrolled inside
    // itself would keep its height and fail here.
    EXPECT_GT(fullHeight, emptyHeight + 30 * 30);
    EXPECT_EQ(cardNames(v).size(), 30);
}

TEST_F(EventHistoryTest, UndoButtonRemovesTheTopCard)
{
    state.homeRoster = {7};
    // The list is assigned directly, so the score is set by hand to fit the one goal in it.
    state.homeScore = 1;
    state.database = {makeEvent(10s, u"HOME"_qs, 7, u"🟢 But (Pivot) · Attaque placée"_qs), makeEvent(20s, u"AWAY"_qs, 3, keys::foul)};
    EventHistoryView* v = view();
    ASSERT_EQ(cardNames(v).size(), 2);
    QTest::mouseClick(findButton(v, u"Annuler"_qs), Qt::LeftButton);
    v->refresh();
    ASSERT_EQ(cardNames(v).size(), 1);
    EXPECT_EQ(cardNames(v).first(), u"MERVAUX · #7 · 00:10 · But (Pivot) · Attaque placée"_qs);
    // The removed event was a foul by the other team, so the score must not move. The second undo
    // takes away the goal and brings it down to 0.
    EXPECT_EQ(state.homeScore, 1);
    QTest::mouseClick(findButton(v, u"Annuler"_qs), Qt::LeftButton);
    v->refresh();
    EXPECT_TRUE(cardNames(v).isEmpty());
    EXPECT_EQ(state.homeScore, 0);
    // On an empty list it does nothing.
    QTest::mouseClick(findButton(v, u"Annuler"_qs), Qt::LeftButton);
    EXPECT_TRUE(state.database.isEmpty());
}

TEST_F(EventHistoryTest, RefreshFollowsLabelsOfTheState)
{
    const QString id = u"\U0001F3F7\uFE0F Tir sur poteau"_qs;
    state.customActions = {CustomActionMeta{id, u"Tir sur poteau"_qs, 0xFF2E7DD7}};
    state.database = {makeEvent(5s, u"AWAY"_qs, 5, id)};
    EventHistoryView* v = view();
    // The card shows the action's label without the emoji prefix, found through the id that the
    // event carries as its title.
    EXPECT_EQ(cardNames(v), QStringList{u"NANTES · #5 · 00:05 · Tir sur poteau"_qs});
    // A deleted custom action shows its raw title; a renamed team its new name.
    state.customActions.clear();
    state.awayNameField.setText(u"Cholet"_qs);
    v->refresh();
    EXPECT_EQ(cardNames(v), QStringList{u"CHOLET · #5 · 00:05 · "_qs + id});
}

TEST_F(EventHistoryTest, PinWithoutAVideoPositionDoesNothing)
{
    state.database = {makeEvent(5s, u"HOME"_qs, 7, keys::foul)};
    QList<SnackbarMessage> shown;
    // Collects messages so the test can prove that the call ends silently as well as without
    // setting the anchor.
    QObject::connect(&state, &MainScreenState::snackbarRequested, &state, [&](const SnackbarMessage& m) { shown.append(m); });
    state.anchorEventToCurrentVideoPosition(state.database.first());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(state.database.first().videoSyncAnchor);
}

TEST_F(EventHistoryTest, CardsReadAsTheirTextToScreenReadersAndTakeTaps)
{
    state.database = {makeEvent(5s, u"HOME"_qs, 7, keys::foul), makeEvent(65s, u"AWAY"_qs, 0, keys::timeOut)};
    EventHistoryView* v = view();
    // Row 0 is the newest event, here the time-out, although it was added last.
    QAccessibleInterface* top = rowAccessible(v->list(), 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(QAccessible::Name), u"NANTES · Banc / Équipe · 01:05 · Temps mort"_qs);
    ASSERT_NE(top->actionInterface(), nullptr);
    // Without a seekable video the card has no pin: its one action is the tap.
    EXPECT_EQ(top->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Both ways of activating a card must send the same signal with the row number: the tap on row
    // 1 arrives first, then the press action on row 0.
    QSignalSpy taps(v->list(), &CardListView::rowActivated);
    tapRow(v->list(), 1);
    top->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(taps.size(), 2);
    EXPECT_EQ(taps.at(0).at(0).toInt(), 1);
    EXPECT_EQ(taps.at(1).at(0).toInt(), 0);

    // A new event is one more row at the top; the others are not touched.
    QSignalSpy inserted(v->list()->model(), &QAbstractItemModel::rowsInserted);
    // The spies are created before the refresh so that they see what it does to the model.
    // Rebuilding all rows would also give the right texts, but it would show up here as more than
    // one inserted row or as changed data.
    QSignalSpy changed(v->list()->model(), &QAbstractItemModel::dataChanged);
    state.database.append(makeEvent(70s, u"HOME"_qs, 9, keys::interception));
    v->refresh();
    ASSERT_EQ(inserted.size(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row; both being 0 means a
    // single row at the top.
    EXPECT_EQ(inserted.first().at(1).toInt(), 0);
    EXPECT_EQ(inserted.first().at(2).toInt(), 0);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(cardNames(v).first(), u"MERVAUX · #9 · 01:10 · Interception"_qs);
}

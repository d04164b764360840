// Manual synchronisation from what the coach touches: the history card's pin and the analysis
// screen's time correction. The views hand the state copies of events; what they change must
// reach the stored match, on screen and in the autosave file.
#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>

#include "core/file_io.h"
#include "core/json.h"
#include "library/match_snapshot.h"
#include "match/action_keys.h"
#include "recording/event_history_view.h"
#include "recording/recording_test_support.h"
#include "support/card_list_support.h"
#include "ui/app_dialog.h"
#include "ui/navigator.h"
#include "video/action_card_delegate.h"
#include "video/analysis_action_model.h"
#include "video/analysis_screen.h"
#include "video_test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

const QString anchoredText = QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9 sur cette action.");
const QString adjustTitle = QStringLiteral("Corriger l'horodatage");

MatchEvent placed(std::chrono::milliseconds at, int player, std::optional<qint64> position, bool anchor = false)
{
    MatchEvent e = makeEvent(at, keys::home, player, keys::foul);
    e.videoPositionMs = position;
    e.videoSyncAnchor = anchor;
    return e;
}

class ManualSync : public VideoStateTest {
protected:
    void SetUp() override
    {
        VideoStateTest::SetUp();
        state()->isMatchStarted = true;
    }

    // The events of the autosave file, read back as the recovery reads them.
    QList<MatchEvent> savedEvents()
    {
        state()->flushAutosave();
        const std::optional<QByteArray> bytes = readWholeFile(state()->autosaveFile());
        if (!bytes) {
            ADD_FAILURE() << "no autosave file";
            return {};
        }
        return MatchSnapshot::fromJson(json::parse(*bytes)).database;
    }

    // Clicks the painted pin of a history row, where the card says it lies.
    static void clickPin(EventHistoryView* history, int row)
    {
        for (const CardButton& button : history->list()->buttonsOf(row)) {
            if (button.id == EventHistoryView::pinButton) {
                QTest::mouseClick(history->list()->viewport(), Qt::LeftButton, {}, button.rect.center());
                return;
            }
        }
        ADD_FAILURE() << "no pin on row " << row;
    }

    EventHistoryView* showHistory()
    {
        auto* history = new EventHistoryView(*state(), &fixture.window);
        history->setFixedWidth(600);
        QObject::connect(state(), &MainScreenState::changed, history, &EventHistoryView::refresh);
        history->show();
        history->layoutNow();
        return history;
    }

    // The analysis screen opened by the state over its own screen, as the app bar does.
    AnalysisScreen* openAnalysis()
    {
        navigator.resize(1000, 760);
        auto* root = new QWidget();
        navigator.setRoot(root);
        navigator.show();
        state()->attachView(root);
        state()->openAnalysis();
        if (!waitUntil([&] { return qobject_cast<AnalysisScreen*>(navigator.top()) != nullptr; }))
            return nullptr;
        return qobject_cast<AnalysisScreen*>(navigator.top());
    }

    // Opens the time correction of the card showing the event at this match time.
    static AppDialog* openTimeCorrection(AnalysisScreen* screen, std::chrono::milliseconds at)
    {
        for (int row = 0; row < screen->actionModel()->rowCount(); ++row) {
            if (screen->actionModel()->eventAt(row).timestamp != at)
                continue;
            CardListView* list = screen->actionList();
            const QRect card = list->visualRect(screen->actionModel()->index(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, screen->cardDelegate()->timeButtonRect(card).center());
            return waitForDialog(adjustTitle);
        }
        ADD_FAILURE() << "no card at " << at.count() << " ms";
        return nullptr;
    }

    Navigator navigator;
};

TEST_F(ManualSync, ThePinAnchorsTheStoredEventAtThePictureAndSaysSo)
{
    state()->database = {placed(60s, 4, 1), placed(120s, 7, 2)};
    FakeVideoPlayer* player = openFile();
    player->position = 95'000;
    EventHistoryView* history = showHistory();

    clickPin(history, 0); // newest first: the event at 02:00
    EXPECT_TRUE(state()->database[1].videoSyncAnchor);
    EXPECT_EQ(state()->database[1].videoPositionMs, 95'000);
    EXPECT_EQ(state()->database[0].videoPositionMs, 35'000); // placed from the anchor
    EXPECT_EQ(texts(), QStringList{anchoredText});
    const QList<MatchEvent> saved = savedEvents();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(saved[1].videoSyncAnchor);
    EXPECT_EQ(saved[1].videoPositionMs, 95'000);
    EXPECT_EQ(saved[0].videoPositionMs, 35'000);
    // The card shows the anchor.
    const QList<CardButton> buttons = history->list()->buttonsOf(0);
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.first().name, u"Rep\u00e8re vid\u00e9o confirm\u00e9 \u2014 recaler sur la position actuelle"_qs);
}

TEST_F(ManualSync, APinThatWaitedForAnEventTakenBackStoresNothingAndSaysSo)
{
    state()->database = {placed(60s, 4, 1), placed(120s, 7, 2)};
    FakeVideoPlayer* player = openFile();
    player->position = 95'000;
    EventHistoryView* history = showHistory();

    std::optional<MatchOperation> flow = state()->beginMatchOperation(); // a dialog's flow holds the match
    ASSERT_TRUE(flow);
    state()->undoLastAction(); // taken back as soon as the flow ends
    clickPin(history, 0);
    EXPECT_TRUE(texts().isEmpty()) << "nothing is said before the anchor is stored";
    flow.reset();

    ASSERT_EQ(state()->database.size(), 1);
    EXPECT_FALSE(state()->database[0].videoSyncAnchor);
    EXPECT_EQ(state()->database[0].videoPositionMs, 1);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts().first(), u"Rep\u00e8re non enregistr\u00e9 : cette action n'est plus dans le match."_qs);
    EXPECT_EQ(messages.first().background, snackbarColors::errorRed);
    const QList<MatchEvent> saved = savedEvents();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(saved[0].videoSyncAnchor);
}

TEST_F(ManualSync, TheTimeCorrectionDialogChangesTheStoredEvent)
{
    state()->database = {placed(60s, 4, 61'000), placed(120s, 7, 121'000, true), placed(180s, 9, 181'000)};
    AnalysisScreen* screen = openAnalysis();
    ASSERT_NE(screen, nullptr);

    struct Case {
        const char* name;
        std::chrono::milliseconds at;
        QString button;
        std::chrono::milliseconds time;
        std::optional<qint64> position;
        bool anchor;
    };
    const Case cases[] = {
        // "+5s" moves the match time and the video position together.
        {"save", 60s, u"Enregistrer"_qs, 65s, 66'000, false},
        // Confirming keeps the match time and pins the nudged video position.
        {"confirm", 180s, u"Confirmer ce rep\u00e8re vid\u00e9o"_qs, 180s, 186'000, true},
        // Removing the anchor places the event again from the anchor left (the one at 03:00).
        {"clear", 120s, u"Retirer ce rep\u00e8re"_qs, 120s, 126'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype index = std::find_if(state()->database.begin(), state()->database.end(),
                                             [&](const MatchEvent& e) { return e.timestamp == c.at; }) -
                                state()->database.begin();
        QPointer<AppDialog> dialog = openTimeCorrection(screen, c.at);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(clickButton(dialog, u"+5s"_qs));
        ASSERT_TRUE(clickButton(dialog, c.button));
        ASSERT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
        QCoreApplication::processEvents();

        const MatchEvent& stored = state()->database[index];
        EXPECT_EQ(stored.timestamp, c.time);
        EXPECT_EQ(stored.videoPositionMs, c.position);
        EXPECT_EQ(stored.videoSyncAnchor, c.anchor);
        const QList<MatchEvent> saved = savedEvents();
        ASSERT_EQ(saved.size(), 3);
        EXPECT_EQ(saved[index], stored);
    }
}

} // namespace

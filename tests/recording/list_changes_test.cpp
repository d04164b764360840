// After every kind of change of the event list, what the live screen keeps between actions
// (the period-break count, the timeline's count, the history's rows, the events the autosave
// writer holds) must be what a fresh look at the list gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/file_io.h"
#include "match/action_keys.h"
#include "match/event_rules.h"
#include "recording/event_history_view.h"
#include "recording/main_screen_state.h"
#include "recording_test_support.h"
#include "support/card_list_support.h"
#include "support/state_fixture.h"
#include "video/video_timeline.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

MatchEvent placed(std::chrono::seconds at, const QString& team, int player, const QString& title, std::optional<qint64> videoMs)
{
    MatchEvent e = makeEvent(at, team, player, title);
    e.videoPositionMs = videoMs;
    // Keeps capture time in step with the match clock: an event at 20 s is captured 20000 ms after
    // the base.
    e.capturedAt = 1'765'000'000'000 + at.count() * 1000;
    return e;
}

// Builds 40 events, 40 s apart, from 0:20 to 26:20. Home and away alternate, and every third one
// is a goal. Every fourth has no video position, which leaves 30 placed and 10 unplaced, so the
// timeline's count differs from the list's length. Placed events keep a constant distance of 10 s
// between clock and video.
QList<MatchEvent> firstHalf()
{
    QList<MatchEvent> events;
    for (int i = 0; i < 40; ++i)
        events.append(placed(std::chrono::seconds(20 + i * 40), i % 2 ? keys::away : keys::home, i % 9 + 1,
                             i % 3 ? keys::missedShot : keys::goal, i % 4 ? std::optional<qint64>(30'000 + i * 40'000) : std::nullopt));
    return events;
}

struct Step {
    // Shown by SCOPED_TRACE, so a failure names the change that caused it.
    const char* name;
    std::function<void(MainScreenState&)> apply;
    // A restore writes nothing: the autosave is looked at after the next change.
    bool writes = true;
};

} // namespace

TEST(ListChanges, EveryChangeLeavesCountsHistoryAndAutosaveAsAFreshLookGives)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    s.homeNameField.setText(u"Mervaux"_qs);
    s.awayNameField.setText(u"Orvanne"_qs);
    s.homeGoalies = {1};
    s.awayGoalies = {16};
    // The autosave comparison at the end of the loop is skipped for a match that is not started.
    s.isMatchStarted = true;
    s.database = firstHalf();
    auto* history = new EventHistoryView(s, &f.window);
    history->setFixedWidth(600);
    history->show();
    auto* timeline = new VideoTimeline(s, &f.window);
    // The two long-lived views learn of a change through this signal alone in the test. A change
    // that alters the list without sending it would leave them stale and fail the comparisons.
    QObject::connect(&s, &MainScreenState::changed, history, &EventHistoryView::refresh);
    QObject::connect(&s, &MainScreenState::changed, timeline, &VideoTimeline::refresh);
    s.rebuild();

    // A snapshot of another match, as a restore or a reopened library match brings it.
    MainScreenState other;
    other.homeNameField.setText(u"Mervaux"_qs);
    other.isMatchStarted = true;
    other.database = {placed(5s, keys::home, 4, keys::goal, 9'000), placed(1800s, keys::referee, 0, keys::periodBreak, 1'900'000)};
    // Built once before the steps run, and taken from a separate state, so restoring it replaces
    // the list with two unrelated events, one of them a break.
    const json::bj::object otherSnapshot = other.buildSnapshot();

    // The steps form one continuous story: each works on what the one before left behind. The two
    // undo steps, for example, remove the time-out after the break and then the break itself.
    // Moving or dropping a step changes what the later ones test.
    const QList<Step> steps = {
        {"an action recorded", [](MainScreenState& m) { m.triggerTimeOut(true); }},
        {"the first period break", [](MainScreenState& m) { m.triggerHalfTime(); }},
        {"an action after the break", [](MainScreenState& m) { m.triggerTimeOut(false); }},
        {"undone", [](MainScreenState& m) { m.undoLastAction(); }},
        {"the break undone", [](MainScreenState& m) { m.undoLastAction(); }},
        {"the break again", [](MainScreenState& m) { m.triggerHalfTime(); }},
        {"a time corrected in the middle, taken off the video",
         [](MainScreenState& m) { m.adjustEventTime(m.database.at(5), 333s, std::nullopt); }},
        {"a time corrected, put on the video",
         [](MainScreenState& m) { m.adjustEventTime(m.database.at(0), 21s, 12'345); }},
        {"an event pinned to the video (every position recomputed)",
         [](MainScreenState& m) { m.setVideoSyncAnchor(m.database.at(10), 500'000); }},
        {"several actions in a row, faster than the disk",
         [](MainScreenState& m) {
             // Eight time-outs and four undos (at i = 2, 5, 8 and 11) with no wait in between,
             // leaving four more events. This lets changes arrive while an earlier save may still
             // be under way.
             for (int i = 0; i < 12; ++i) {
                 if (i % 3 == 2)
                     m.undoLastAction();
                 else
                     m.triggerTimeOut(i % 2 == 0);
             }
         }},
        {"a snapshot restored", [&](MainScreenState& m) { m.restoreSnapshot(json::bj::value(otherSnapshot)); }, false},
        {"an action on the restored match", [](MainScreenState& m) { m.triggerTimeOut(true); }},
        {"the match reset", [](MainScreenState& m) { m.resetMatch(); }},
        {"a new match's first actions",
         [](MainScreenState& m) {
             // Set by hand after the reset, so that the autosave is compared for this step as
             // well.
             m.isMatchStarted = true;
             m.triggerTimeOut(true);
             m.triggerHalfTime();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(s);
        const QList<MatchEvent>& events = s.database.list();

        // Counted from the list itself with isPeriodBreak, so that a kept counter which missed an
        // undo, a restore or a reset is found out.
        const int breaks = int(std::count_if(events.begin(), events.end(), [](const MatchEvent& e) { return isPeriodBreak(e.actionTitle); }));
        EXPECT_EQ(s.periodBreaksSoFar(), breaks);
        const int placedCount = int(std::count_if(events.begin(), events.end(), [](const MatchEvent& e) { return e.videoPositionMs.has_value(); }));
        EXPECT_EQ(timeline->shownCount(), placedCount);
        EXPECT_EQ(timeline->accessibleName(), QStringLiteral("Timeline vid\u00e9o : %1 action(s)").arg(placedCount));

        // A view built now has no earlier rows to carry over, so its cards are the reference for
        // the one that was updated change by change.
        EventHistoryView fresh(s);
        EXPECT_EQ(cardTexts(history->list()), cardTexts(fresh.list()));

        if (step.writes && s.isMatchStarted) {
            // Brings the file up to date before it is read; otherwise the comparison could meet
            // the state of an earlier step.
            s.flushAutosave();
            const std::optional<QByteArray> written = readWholeFile(s.autosaveFile());
            ASSERT_TRUE(written.has_value());
            json::bj::object expected = s.buildSnapshot();
            // The moment of saving cannot be predicted, so it is copied from the file. The rest
            // must then match byte for byte, including the order of keys and events.
            expected["savedAt"] = json::asObject(json::parse(*written), "autosave").at("savedAt");
            EXPECT_EQ(*written, json::serialize(expected));
        }
    }
}

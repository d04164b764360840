// The match's event list keeps its counts and its record of what changed as it goes: whatever
// the change, they must say what a count over the list and a comparison with the list before
// would say.
#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <functional>

#include "match/action_keys.h"
#include "match/event_list.h"
#include "match/event_rules.h"
#include "recording/recording_test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

MatchEvent goal(int second, std::optional<qint64> videoMs = std::nullopt)
{
    MatchEvent e = makeEvent(std::chrono::seconds(second), keys::home, 7, keys::goal);
    e.videoPositionMs = videoMs;
    return e;
}

MatchEvent periodBreak(int second, const QString& title = keys::periodBreak)
{
    MatchEvent e = makeEvent(std::chrono::seconds(second), keys::referee, 0, title);
    e.videoPositionMs = second * 1000;
    return e;
}

// Two periods and a bit of a third, some events placed on the video.
QList<MatchEvent> startingMatch()
{
    return {goal(10, 10'000), goal(20), periodBreak(1800), goal(1900, 1'900'000), goal(1950),
            periodBreak(3600, keys::periodBreak + QStringLiteral(" 2")), goal(3700, 3'700'000)};
}

int freshBreaks(const QList<MatchEvent>& events)
{
    return int(std::count_if(events.begin(), events.end(), [](const MatchEvent& e) { return isPeriodBreak(e.actionTitle); }));
}

int freshPlaced(const QList<MatchEvent>& events)
{
    return int(std::count_if(events.begin(), events.end(), [](const MatchEvent& e) { return e.videoPositionMs.has_value(); }));
}

qsizetype commonStart(const QList<MatchEvent>& a, const QList<MatchEvent>& b)
{
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a.at(n) == b.at(n))
        ++n;
    return n;
}

struct Change {
    const char* name;
    std::function<void(EventList&)> apply;
    // The unchanged start the list must report; -1 where only "no more than the truth" holds.
    qsizetype expectedUnchanged;
};

} // namespace

TEST(EventList, CountsAndUnchangedStartFollowEveryKindOfChange)
{
    const QList<Change> changes = {
        {"an action appended", [](EventList& l) { l.append(goal(3800, 3'800'000)); }, 7},
        {"a break appended", [](EventList& l) { l.append(periodBreak(5400)); }, 7},
        {"the last event taken back (a placed one)", [](EventList& l) { l.takeLast(); }, 6},
        {"the last break taken back", [](EventList& l) { l.removeLast(); l.removeLast(); }, 5},
        {"a break in the middle replaced by an action",
         [](EventList& l) { l.replace(2, goal(1800)); }, 2},
        {"an event's time corrected with its video position",
         [](EventList& l) { l.replace(1, goal(25, 25'000)); }, 1},
        {"an event's video position cleared", [](EventList& l) { l.replace(0, goal(10)); }, 0},
        {"every event moved on the video",
         [](EventList& l) {
             l.edit([](QList<MatchEvent>& events) {
                 for (MatchEvent& e : events)
                     e.videoPositionMs = e.timestamp.count() + 500;
             });
         },
         0},
        {"the match replaced by another", [](EventList& l) { l = QList<MatchEvent>{periodBreak(1800), goal(1)}; }, 0},
        {"the match replaced by the same events", [](EventList& l) { l = startingMatch(); }, 0},
        {"the match cleared", [](EventList& l) { l.clear(); }, 0},
        {"an append after a take-back", [](EventList& l) { l.takeLast(); l.append(goal(3750)); }, 6},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        EventList list(startingMatch());
        const QList<MatchEvent> before = list.list();
        const quint64 revision = list.revision();
        change.apply(list);
        EXPECT_EQ(list.periodBreakCount(), freshBreaks(list.list()));
        EXPECT_EQ(list.videoPlacedCount(), freshPlaced(list.list()));
        const qsizetype unchanged = list.unchangedPrefixSince(revision);
        EXPECT_LE(unchanged, commonStart(before, list.list()));
        if (change.expectedUnchanged >= 0) {
            EXPECT_EQ(unchanged, change.expectedUnchanged);
        }
        EXPECT_NE(list.revision(), revision);
    }
}

TEST(EventList, AnOldOrUnknownRevisionTellsNothingIsKnownUnchanged)
{
    EventList list(startingMatch());
    const quint64 start = list.revision();
    EXPECT_EQ(list.unchangedPrefixSince(start), list.size());
    EXPECT_EQ(list.unchangedPrefixSince(start + 1), 0);

    // Many appends and take-backs that end on the very same list: too far back to vouch for.
    for (int i = 0; i < 200; ++i) {
        list.append(goal(4000 + i));
        list.takeLast();
    }
    EXPECT_EQ(list.list(), startingMatch());
    EXPECT_EQ(list.unchangedPrefixSince(start), 0);
    EXPECT_EQ(list.periodBreakCount(), freshBreaks(startingMatch()));
    EXPECT_EQ(list.videoPlacedCount(), freshPlaced(startingMatch()));

    // A copy assigned over the list is a new list, not a continuation of the copy's history.
    EventList other(startingMatch());
    const quint64 beforeAssign = list.revision();
    list = other;
    EXPECT_EQ(list.unchangedPrefixSince(beforeAssign), 0);
    EXPECT_GT(list.revision(), beforeAssign);
}

TEST(EventList, EveryEventKeepsOneIdentityThroughCopiesAndEdits)
{
    EventList list(startingMatch());
    list.append(goal(3800));
    // What a view hands an operation: copies, taken before the list changed again.
    QList<MatchEvent> copies(list.begin(), list.end());
    QList<quint64> serials;
    for (const MatchEvent& e : copies)
        serials.append(e.identity.serial);
    EXPECT_FALSE(serials.contains(0));
    EXPECT_EQ(QSet<quint64>(serials.begin(), serials.end()).size(), serials.size());

    list.replace(1, list.at(1).copyWith({.videoPositionMs = 20'000, .videoSyncAnchor = true}));
    list.replace(2, goal(1801)); // a stranger put in a place takes that place's identity
    list.edit([](QList<MatchEvent>& events) {
        for (MatchEvent& e : events)
            e = e.copyWith({.timestamp = e.timestamp + 1s});
        std::swap(events[0], events[3]);
    });
    const QList<qsizetype> expected{3, 1, 2, 0, 4, 5, 6, 7};
    for (qsizetype i = 0; i < copies.size(); ++i)
        EXPECT_EQ(list.indexOfStored(copies[i]), expected[i]) << i;

    // Equal events that never entered the list, and copies of events that left it, find nothing.
    EXPECT_EQ(list.indexOfStored(goal(3800)), -1);
    const MatchEvent taken = list.takeLast();
    EXPECT_EQ(list.indexOfStored(copies.last()), -1);
    EXPECT_EQ(list.indexOfStored(taken), -1);

    // Appending a copy of a stored event makes another event, with an identity of its own.
    list.append(list.at(0));
    EXPECT_EQ(list.indexOfStored(list.at(0)), 0);
    EXPECT_EQ(list.indexOfStored(list.last()), list.size() - 1);
    // So does a whole list holding the same event twice.
    list = QList<MatchEvent>{copies[4], copies[4]};
    EXPECT_EQ(list.indexOfStored(list.at(0)), 0);
    EXPECT_EQ(list.indexOfStored(list.at(1)), 1);

    // A new match's list never answers for a copy kept from the previous one.
    EventList next(startingMatch());
    for (const MatchEvent& copy : copies)
        EXPECT_EQ(next.indexOfStored(copy), -1);
}

TEST(EventList, IdentityIsNeitherWrittenNorCompared)
{
    EventList list{goal(10, 10'000)};
    const MatchEvent stored = list.first();
    const MatchEvent readBack = MatchEvent::fromJson(stored.toJson());
    EXPECT_EQ(readBack.identity.serial, 0u);
    EXPECT_EQ(readBack, stored);
    EXPECT_EQ(list, QList<MatchEvent>{goal(10, 10'000)});
}

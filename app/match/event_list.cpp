/*
 * Keeps a match's events together with figures derived from them, so that readers needn't walk the
 * list. Each mutator changes events_, settles identities and counts, and ends with changed(),
 * which raises the revision and logs the first index touched. unchangedPrefixSince reads that log,
 * and indexOfStored relies on the serials. A mutator that skipped a step would leave views or
 * counts stale.
 */
#include "match/event_list.h"

#include <QSet>

#include <algorithm>
#include <atomic>

#include "match/event_rules.h"

namespace kelvoran {

namespace {

// Shared by every list, so that a copy kept from a match that has since left the screen never
// names an event of the next one.
std::atomic<quint64> lastSerial{0};

// The counter is raised before use, so serials start at 1 and 0 stays free to mean no identity.
EventIdentity newIdentity()
{
    return EventIdentity{.serial = ++lastSerial};
}

} // namespace

EventList::EventList(QList<MatchEvent> events) : events_(std::move(events))
{
    identifyAll();
    countAll();
    changed(0);
}

// Goes through the list overload so that this object's own revision moves on instead of taking
// over the other's.
EventList& EventList::operator=(const EventList& other)
{
    if (this != &other)
        *this = other.events_;
    return *this;
}

EventList& EventList::operator=(QList<MatchEvent> events)
{
    events_ = std::move(events);
    identifyAll();
    countAll();
    changed(0);
    return *this;
}

void EventList::append(const MatchEvent& event)
{
    events_.append(event);
    events_.last().identity = newIdentity();
    count(event, 1);
    changed(events_.size() - 1);
}

MatchEvent EventList::takeLast()
{
    MatchEvent last = events_.takeLast();
    count(last, -1);
    // After the removal size() is the removed event's index: of five events, the four before it
    // are untouched.
    changed(events_.size());
    return last;
}

void EventList::replace(qsizetype i, const MatchEvent& event)
{
    count(events_.at(i), -1);
    const EventIdentity kept = events_.at(i).identity;
    events_.replace(i, event);
    events_[i].identity = kept;
    count(event, 1);
    changed(i);
}

void EventList::edit(const std::function<void(QList<MatchEvent>&)>& change)
{
    change(events_);
    identifyAll();
    countAll();
    changed(0);
}

// Takes the smallest index logged since the revision. With ten events at revision 7, an append
// logs 10 and replace(3) logs 3, so at revision 9 the answer is 3. A revision ahead of the current
// one, or more than 64 changes back, gives 0 because the log can't cover it.
qsizetype EventList::unchangedPrefixSince(quint64 revision) const
{
    if (revision > revision_ || revision_ - revision > journalLength)
        return 0;
    qsizetype prefix = events_.size();
    for (quint64 r = revision + 1; r <= revision_; ++r)
        prefix = std::min(prefix, firstTouched_[r % journalLength]);
    return prefix;
}

qsizetype EventList::indexOfStored(const MatchEvent& event) const
{
    if (event.identity.serial == 0)
        return -1;
    // Views hand mostly recent events.
    for (qsizetype i = events_.size() - 1; i >= 0; --i) {
        if (events_.at(i).identity.serial == event.identity.serial)
            return i;
    }
    return -1;
}

void EventList::identifyAll()
{
    QSet<quint64> seen;
    seen.reserve(events_.size());
    for (qsizetype i = 0; i < events_.size(); ++i) {
        const quint64 serial = events_.at(i).identity.serial;
        if (serial == 0 || seen.contains(serial))
            events_[i].identity = newIdentity();
        seen.insert(events_.at(i).identity.serial);
    }
}

void EventList::countAll()
{
    periodBreaks_ = 0;
    videoPlaced_ = 0;
    for (const MatchEvent& event : std::as_const(events_))
        count(event, 1);
}

void EventList::count(const MatchEvent& event, int sign)
{
    if (isPeriodBreak(event.actionTitle))
        periodBreaks_ += sign;
    if (event.videoPositionMs)
        videoPlaced_ += sign;
}

void EventList::changed(qsizetype firstTouched)
{
    ++revision_;
    firstTouched_[revision_ % journalLength] = firstTouched;
}

} // namespace kelvoran

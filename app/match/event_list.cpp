#include "match/event_list.h"

#include <algorithm>

#include "match/event_rules.h"

namespace kelvoran {

EventList::EventList(QList<MatchEvent> events) : events_(std::move(events))
{
    countAll();
    changed(0);
}

EventList& EventList::operator=(const EventList& other)
{
    if (this != &other)
        *this = other.events_;
    return *this;
}

EventList& EventList::operator=(QList<MatchEvent> events)
{
    events_ = std::move(events);
    countAll();
    changed(0);
    return *this;
}

void EventList::append(const MatchEvent& event)
{
    events_.append(event);
    count(event, 1);
    changed(events_.size() - 1);
}

MatchEvent EventList::takeLast()
{
    MatchEvent last = events_.takeLast();
    count(last, -1);
    changed(events_.size());
    return last;
}

void EventList::replace(qsizetype i, const MatchEvent& event)
{
    count(events_.at(i), -1);
    events_.replace(i, event);
    count(event, 1);
    changed(i);
}

void EventList::edit(const std::function<void(QList<MatchEvent>&)>& change)
{
    change(events_);
    countAll();
    changed(0);
}

qsizetype EventList::unchangedPrefixSince(quint64 revision) const
{
    if (revision > revision_ || revision_ - revision > journalLength)
        return 0;
    qsizetype prefix = events_.size();
    for (quint64 r = revision + 1; r <= revision_; ++r)
        prefix = std::min(prefix, firstTouched_[r % journalLength]);
    return prefix;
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

#pragma once

#include <QList>

#include <array>
#include <functional>
#include <initializer_list>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

namespace kelvoran {

// The event list of the running match. It reads like a QList<MatchEvent> (and hands itself
// out as one, read only), but every change goes through one of its own methods, so that what
// the live screen asks after every action is known without walking a long match:
// - a revision that moves with every change, and for a recent revision the length of the
//   start of the list that no change since has touched (a view that keeps its own copy brings
//   it up to date from there);
// - every event gets an identity when it enters the list (an append, or a whole list given
//   with events that have none), which replace and edit keep: operations handed a copy of an
//   event find the stored one by it;
// - the counts the screen shows on every refresh (period breaks, events placed on the video),
//   kept as the list changes: one step for an append, a take-back or a replaced event, a
//   count over the whole list only when the whole list is replaced.
class KELVORAN_APP_EXPORT EventList {
public:
    EventList() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): assigned from plain lists everywhere.
    EventList(QList<MatchEvent> events);
    EventList(std::initializer_list<MatchEvent> events) : EventList(QList<MatchEvent>(events)) {}
    EventList(const EventList& other) = default;
    // A whole new list: counted again, and no revision of the old one carries over.
    EventList& operator=(const EventList& other);
    EventList& operator=(QList<MatchEvent> events);
    EventList& operator=(std::initializer_list<MatchEvent> events) { return *this = QList<MatchEvent>(events); }

    // ---- Reading --------------------------------------------------------------------
    // NOLINTNEXTLINE(google-explicit-constructor): every reader of events takes a QList.
    operator const QList<MatchEvent>&() const { return events_; }
    [[nodiscard]] const QList<MatchEvent>& list() const { return events_; }
    [[nodiscard]] qsizetype size() const { return events_.size(); }
    [[nodiscard]] qsizetype count() const { return events_.size(); }
    [[nodiscard]] bool isEmpty() const { return events_.isEmpty(); }
    [[nodiscard]] bool empty() const { return events_.isEmpty(); }
    [[nodiscard]] const MatchEvent& at(qsizetype i) const { return events_.at(i); }
    [[nodiscard]] const MatchEvent& operator[](qsizetype i) const { return events_.at(i); }
    [[nodiscard]] const MatchEvent& first() const { return events_.first(); }
    [[nodiscard]] const MatchEvent& last() const { return events_.last(); }
    [[nodiscard]] const MatchEvent& constFirst() const { return events_.constFirst(); }
    [[nodiscard]] const MatchEvent& constLast() const { return events_.constLast(); }
    [[nodiscard]] QList<MatchEvent>::const_iterator begin() const { return events_.cbegin(); }
    [[nodiscard]] QList<MatchEvent>::const_iterator end() const { return events_.cend(); }
    [[nodiscard]] QList<MatchEvent>::const_iterator cbegin() const { return events_.cbegin(); }
    [[nodiscard]] QList<MatchEvent>::const_iterator cend() const { return events_.cend(); }
    [[nodiscard]] QList<MatchEvent>::const_iterator constBegin() const { return events_.cbegin(); }
    [[nodiscard]] QList<MatchEvent>::const_iterator constEnd() const { return events_.cend(); }
    [[nodiscard]] qsizetype indexOf(const MatchEvent& event) const { return events_.indexOf(event); }
    [[nodiscard]] bool contains(const MatchEvent& event) const { return events_.contains(event); }
    // The index of the stored event that this one is a copy of (same identity, whatever has
    // been edited since), or -1 when it is no longer in the list.
    [[nodiscard]] qsizetype indexOfStored(const MatchEvent& event) const;
    [[nodiscard]] const MatchEvent* constData() const { return events_.constData(); }
    bool operator==(const EventList& other) const { return events_ == other.events_; }
    bool operator==(const QList<MatchEvent>& other) const { return events_ == other; }

    // ---- Changes ----------------------------------------------------------------------
    void append(const MatchEvent& event);
    MatchEvent takeLast();
    void removeLast() { takeLast(); }
    void replace(qsizetype i, const MatchEvent& event);
    void clear() { *this = QList<MatchEvent>(); }
    // Any other change, made on the list itself; everything kept is counted again after it.
    void edit(const std::function<void(QList<MatchEvent>&)>& change);

    // ---- What the live screen reads -----------------------------------------------------
    [[nodiscard]] quint64 revision() const { return revision_; }
    // How many events at the start are the same as at that revision of this list (0 when that
    // revision is too old to tell).
    [[nodiscard]] qsizetype unchangedPrefixSince(quint64 revision) const;
    [[nodiscard]] int periodBreakCount() const { return periodBreaks_; }
    [[nodiscard]] int videoPlacedCount() const { return videoPlaced_; }

private:
    void countAll();
    // Gives an identity to every event that has none or shares one with an earlier event.
    void identifyAll();
    void count(const MatchEvent& event, int sign);
    // A change that left events [0, firstTouched) as they were.
    void changed(qsizetype firstTouched);

    QList<MatchEvent> events_;
    quint64 revision_ = 0;
    int periodBreaks_ = 0;
    int videoPlaced_ = 0;
    // The first index touched by each of the latest changes, by revision modulo its length.
    static constexpr quint64 journalLength = 64;
    std::array<qsizetype, journalLength> firstTouched_{};
};

} // namespace kelvoran

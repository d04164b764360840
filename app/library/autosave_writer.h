#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

#include "core/latest_job_worker.h"
#include "kelvoran_app_export.h"
#include "library/match_snapshot.h"
#include "library/snapshot_encoder.h"
#include "match/event_list.h"

namespace kelvoran {

// Writes the autosave file of the running match on a thread of its own, so that encoding and
// syncing a long match never hold up the screen after an action.
//
// The UI thread hands over a snapshot that nothing changes any more (a copy of the state's
// fields: the lists share their items with the state until it changes them, and a change
// copies the list first, so the writer only ever reads items no one writes). The events of a
// running match are the exception: a list shared with the writer would make the next action
// copy the whole match, so only the events changed since the previous hand-over travel (one,
// after an action), and the writer keeps the rest from before. Only the latest snapshot
// waiting is kept: a newer one replaces it before it was written (the events it changed are
// folded into the newer one), so one write follows another and an older snapshot never lands
// after a newer one. The bytes are those of the synchronous writer, written by the same
// checked atomic write.
//
// Whatever reads, moves or removes the file first calls flush(), which waits for the
// snapshot handed over last to be on disk (or to have failed). The outcome of every write is
// reported on the thread that made the writer: by an event soon after the write, or at the
// latest by flush().
class KELVORAN_APP_EXPORT AutosaveWriter {
public:
    struct Outcome {
        // Empty when the write succeeded; otherwise what failed.
        std::optional<QString> error;
    };
    using Report = std::function<void(const Outcome&)>;

    explicit AutosaveWriter(Report report);
    // Waits for the pending write: a snapshot handed over is never dropped.
    ~AutosaveWriter();

    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    // Queues the snapshot for the file at path, replacing one still waiting.
    void submit(const QString& path, MatchSnapshot snapshot, const QString& savedAt);
    // The same for the running match, whose events are read from `events` rather than from
    // the snapshot: only those changed since the previous hand-over of that list are copied.
    void submit(const QString& path, MatchSnapshot snapshot, const EventList& events, const QString& savedAt);
    // Returns once everything handed over is written or has failed, after reporting it.
    void flush();
    // Whether a snapshot is waiting or being written.
    [[nodiscard]] bool busy() const;

private:
    struct Job {
        QString path;
        MatchSnapshot snapshot;
        QString savedAt;
        // With events given as a change: the first eventsKept of the events written before
        // stay, then come newEvents. Otherwise the snapshot's own list is written.
        bool eventsAsChange = false;
        qsizetype eventsKept = 0;
        QList<MatchEvent> newEvents;
    };

    void write(Job& job);
    void deliverOutcomes();

    Report report_;
    // Lives on the thread that made the writer; outcomes are posted to it.
    QObject receiver_;
    // Guards the outcomes and eventsLost_, which both threads use.
    std::mutex mutex_;
    QList<Outcome> outcomes_;
    // The events handed over were not all taken in (an encoding failed): the next hand-over
    // sends them all.
    bool eventsLost_ = false;
    // Used by the thread that submits only: the list whose events were handed over last, and
    // its revision then.
    const EventList* handedEvents_ = nullptr;
    quint64 handedRevision_ = 0;
    // Used by the writing thread only.
    SnapshotEncoder encoder_;
    // Last: it stops before what its work uses goes.
    LatestJobWorker<Job> worker_;
};

} // namespace kelvoran

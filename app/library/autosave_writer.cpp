#include "library/autosave_writer.h"

#include <QMetaObject>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/file_io.h"

namespace kelvoran {

AutosaveWriter::AutosaveWriter(Report report) : report_(std::move(report)), thread_([this] { run(); }) {}

AutosaveWriter::~AutosaveWriter()
{
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !pending_ && !writing_; });
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // Outcomes still undelivered go with the writer: whoever listened is going too.
}

void AutosaveWriter::submit(const QString& path, MatchSnapshot snapshot, const QString& savedAt)
{
    handedEvents_ = nullptr;
    queue(Job{.path = path, .snapshot = std::move(snapshot), .savedAt = savedAt});
}

void AutosaveWriter::submit(const QString& path, MatchSnapshot snapshot, const EventList& events, const QString& savedAt)
{
    qsizetype kept = handedEvents_ == &events ? events.unchangedPrefixSince(handedRevision_) : 0;
    {
        const std::lock_guard lock(mutex_);
        if (eventsLost_) {
            eventsLost_ = false;
            kept = 0;
        }
    }
    handedEvents_ = &events;
    handedRevision_ = events.revision();
    snapshot.database.clear();
    // Copied event by event: sharing the list would make its next change copy all of it.
    QList<MatchEvent> changed;
    changed.reserve(events.size() - kept);
    std::copy(events.begin() + kept, events.end(), std::back_inserter(changed));
    queue(Job{.path = path,
              .snapshot = std::move(snapshot),
              .savedAt = savedAt,
              .eventsAsChange = true,
              .eventsKept = kept,
              .newEvents = std::move(changed)});
}

void AutosaveWriter::queue(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        // A job that hands over its whole list (or none) makes the next change start from
        // nothing, so only two changes ever meet here.
        if (job.eventsAsChange && pending_ && pending_->eventsAsChange && job.eventsKept > pending_->eventsKept) {
            // The waiting job is replaced before it was written: the events it brought that
            // this one keeps come along.
            QList<MatchEvent> merged = pending_->newEvents.first(job.eventsKept - pending_->eventsKept);
            merged.append(job.newEvents);
            job.newEvents = std::move(merged);
            job.eventsKept = pending_->eventsKept;
        }
        pending_ = std::move(job);
    }
    wake_.notify_one();
}

void AutosaveWriter::flush()
{
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !pending_ && !writing_; });
    }
    deliverOutcomes();
}

bool AutosaveWriter::busy() const
{
    const std::lock_guard lock(mutex_);
    return pending_ || writing_;
}

void AutosaveWriter::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return pending_ || stopping_; });
            if (!pending_)
                return;
            job = std::move(*pending_);
            pending_.reset();
            writing_ = true;
        }
        Outcome outcome;
        try {
            // An encoding that failed half-way left fewer events than the UI thread counts on:
            // this file is refused rather than written short, and the next one brings them all.
            if (job.eventsAsChange && job.eventsKept > encoder_.eventCount()) {
                {
                    const std::lock_guard lock(mutex_);
                    eventsLost_ = true;
                }
                throw std::runtime_error("autosave events incomplete");
            }
            const QByteArray bytes = job.eventsAsChange
                                         ? encoder_.encode(job.snapshot, job.eventsKept, job.newEvents, job.savedAt)
                                         : encoder_.encode(job.snapshot, job.savedAt);
            // Let go of the lists before the slow part: while they are shared, the next change
            // of the match copies them whole on the UI thread.
            job.snapshot = MatchSnapshot{};
            writeFileAtomically(job.path, bytes);
        } catch (const std::exception& error) {
            outcome.error = QString::fromStdString(error.what());
        }
        job = Job{};
        {
            const std::lock_guard lock(mutex_);
            outcomes_.append(std::move(outcome));
            writing_ = false;
        }
        idle_.notify_all();
        QMetaObject::invokeMethod(&receiver_, [this] { deliverOutcomes(); }, Qt::QueuedConnection);
    }
}

void AutosaveWriter::deliverOutcomes()
{
    QList<Outcome> outcomes;
    {
        const std::lock_guard lock(mutex_);
        outcomes.swap(outcomes_);
    }
    for (const Outcome& outcome : outcomes)
        report_(outcome);
}

} // namespace kelvoran

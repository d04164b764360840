#include "library/autosave_writer.h"

#include <QMetaObject>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/file_io.h"

namespace kelvoran {

namespace {

// A job that hands over its whole list (or none) makes the next change start from nothing, so
// only two changes ever meet here: the waiting job is replaced before it was written, and the
// events it brought that the next one keeps come along.
template <typename Job>
void foldWaitingEvents(Job& waiting, Job& next)
{
    if (!next.eventsAsChange || !waiting.eventsAsChange || next.eventsKept <= waiting.eventsKept)
        return;
    QList<MatchEvent> merged = waiting.newEvents.first(next.eventsKept - waiting.eventsKept);
    merged.append(next.newEvents);
    next.newEvents = std::move(merged);
    next.eventsKept = waiting.eventsKept;
}

} // namespace

AutosaveWriter::AutosaveWriter(Report report)
    : report_(std::move(report)), worker_([this](Job& job) { write(job); }, foldWaitingEvents<Job>)
{
}

// The worker, destroyed first, writes the snapshot still waiting. Outcomes still undelivered
// go with the writer: whoever listened is going too.
AutosaveWriter::~AutosaveWriter() = default;

void AutosaveWriter::submit(const QString& path, MatchSnapshot snapshot, const QString& savedAt)
{
    handedEvents_ = nullptr;
    worker_.submit(Job{.path = path, .snapshot = std::move(snapshot), .savedAt = savedAt});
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
    worker_.submit(Job{.path = path,
                       .snapshot = std::move(snapshot),
                       .savedAt = savedAt,
                       .eventsAsChange = true,
                       .eventsKept = kept,
                       .newEvents = std::move(changed)});
}

void AutosaveWriter::flush()
{
    worker_.flush();
    deliverOutcomes();
}

bool AutosaveWriter::busy() const
{
    return worker_.busy();
}

void AutosaveWriter::write(Job& job)
{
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
        const QByteArray bytes = job.eventsAsChange ? encoder_.encode(job.snapshot, job.eventsKept, job.newEvents, job.savedAt)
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
    }
    QMetaObject::invokeMethod(&receiver_, [this] { deliverOutcomes(); }, Qt::QueuedConnection);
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

#include "library/autosave_writer.h"

#include <QMetaObject>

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
    {
        const std::lock_guard lock(mutex_);
        pending_ = Job{path, std::move(snapshot), savedAt};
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
            const QByteArray bytes = encoder_.encode(job.snapshot, job.savedAt);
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

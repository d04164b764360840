// Feeds arbitrary bytes to every reader of outside data: events, match snapshots (with their
// sequences, annotations and strokes, then the re-timing of the events against the file's
// anchors and the painting of the strokes at the times they name), library records through the
// library folder itself (listing and rename), the listing index, custom actions, sequence
// labels and the remembered name. Expected
// failures are json::JsonError (or an empty result); anything else is a fault: a crash, a
// writer producing text that does not read back as the same value, or a rename that makes a
// listed match vanish.
#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "core/file_io.h"
#include "core/json.h"
#include "library/exchange_file.h"
#include "library/listing_index.h"
#include "library/match_library.h"
#include "library/match_snapshot.h"
#include "library/saved_match_record.h"
#include "library/snapshot_encoder.h"
#include "match/custom_actions_file.h"
#include "match/custom_action_meta.h"
#include "match/match_event.h"
#include "recording/roster_rules.h"
#include "video/annotation_painter.h"
#include "video/video_sync.h"

using namespace kelvoran;

namespace {

// The text a writer produced must read back, and as the same value: a parse error here is a
// fault of the writer, not of the input.
json::bj::value readBack(const QByteArray& written)
{
    try {
        return json::parse(written);
    } catch (const json::JsonError&) {
        std::abort();
    }
}

// The times a file gives its events re-time them against its anchors (as associating a video
// does), and every position found is a position of a video.
void retime(const MatchSnapshot& snapshot)
{
    QList<MatchEvent> events = snapshot.database;
    recalibrateEventPositions(events, snapshot.videoOffsetSeconds, snapshot.matchStartWallClockMs);
    const QList<VideoAnchor> anchors = videoSyncAnchors(events, snapshot.videoOffsetSeconds, snapshot.matchStartWallClockMs);
    for (const MatchEvent& event : events) {
        const qint64 position = syncedVideoPosition(event, anchors, snapshot.videoOffsetSeconds, snapshot.matchStartWallClockMs);
        if (position < 0 || position > kMaxClockMs)
            std::abort();
        if (!event.videoSyncAnchor && (!event.videoPositionMs || *event.videoPositionMs != position))
            std::abort();
    }
}

// Strokes are painted at the times they name; a stroke shows at its own reveal time.
void paintStrokes(const QList<DrawStroke>& strokes, qint64 clipPositionMs)
{
    static QImage image(48, 27, QImage::Format_ARGB32_Premultiplied);
    AnnotationPainter painter;
    painter.strokes = strokes;
    QList<qint64> moments{0, clipPositionMs};
    for (const DrawStroke& stroke : strokes) {
        const qint64 reveal = stroke.revealAtMs.value_or(0);
        moments.append(reveal);
        if (stroke.visibleForMs)
            moments.append(reveal + *stroke.visibleForMs + 1);
        painter.elapsedInClipMs = reveal;
        if (!painter.isVisible(stroke))
            std::abort();
    }
    if (moments.size() > 8)
        moments.resize(8);
    for (const qint64 moment : moments) {
        painter.elapsedInClipMs = moment;
        QPainter on(&image);
        painter.paint(on, QSizeF(image.size()));
    }
}

void readSnapshot(const json::bj::value& value)
{
    MatchSnapshot snapshot;
    try {
        snapshot = MatchSnapshot::fromJson(value);
        (void)RecoverySummary::fromJson(value).offerText();
    } catch (const json::JsonError&) {
        return;
    }
    const QByteArray written = json::serialize(snapshot.toJson(snapshot.savedAt));
    const MatchSnapshot again = MatchSnapshot::fromJson(readBack(written));
    if (!(again == snapshot))
        std::abort();
    SnapshotEncoder encoder;
    if (encoder.encode(snapshot, snapshot.savedAt) != written)
        std::abort();
    retime(snapshot);
    for (const VideoAnnotation& annotation : snapshot.annotations)
        paintStrokes(annotation.strokes, annotation.videoPositionMs);
    for (const VideoSequence& sequence : snapshot.sequences)
        paintStrokes(sequence.strokes, sequence.endMs);
}

void readEvents(const json::bj::value& value)
{
    const json::bj::array* items = value.is_array() ? &value.get_array() : nullptr;
    const json::bj::array single{value};
    for (const auto& item : items ? *items : single) {
        MatchEvent event;
        try {
            event = MatchEvent::fromJson(item);
        } catch (const json::JsonError&) {
            continue;
        }
        (void)event.toCsvRow(QStringLiteral("HOME"));
        if (!(MatchEvent::fromJson(readBack(json::serialize(event.toJson()))) == event))
            std::abort();
    }
}

void readSideFiles(const json::bj::value& value, QByteArrayView bytes)
{
    // Custom actions: the whole list or nothing.
    if (value.is_array()) {
        try {
            for (const auto& item : value.get_array()) {
                const CustomActionMeta action = CustomActionMeta::fromJson(item);
                (void)readBack(json::serialize(action.toJson()));
            }
        } catch (const json::JsonError&) {
        }
    }
    if (const auto labels = json::textList(value)) {
        json::bj::array written;
        for (const QString& label : *labels)
            written.emplace_back(json::toJsonString(label));
        if (json::textList(readBack(json::serialize(written))) != labels)
            std::abort();
    }
    // The remembered name is plain text.
    (void)rememberNameOffer(QStringLiteral("Mervaux"), QString::fromUtf8(bytes.data(), bytes.size()));
}

// The library folder reads the bytes as a file; renaming a listed record keeps it listed.
void readLibraryFile(QByteArrayView bytes)
{
    static const QString dataFolder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString folder = base + QStringLiteral("/kelvoran_fuzz_") + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(folder + QStringLiteral("/saved_matches"));
        return folder;
    }();
    const MatchLibrary library(dataFolder);
    const QString path = library.fileOf(QStringLiteral("match_1"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(bytes.data(), bytes.size());
    }
    const QList<SavedMatchRecord> listed = library.list();
    if (listed.size() > 1)
        std::abort();
    for (const SavedMatchRecord& record : listed) {
        (void)record.title();
        (void)record.eventCount();
        (void)record.hasVideo();
        (void)formatSavedDate(record.savedOrCreatedAt());
        (void)findDuplicate(listed, QStringLiteral("A"), QStringLiteral("B"));
        if (!library.rename(*record.libraryId(), QStringLiteral("Renomm\u00e9")))
            std::abort();
        const QList<SavedMatchRecord> after = library.list();
        if (after.size() != 1 || after.first().label() != QStringLiteral("Renomm\u00e9"))
            std::abort();
    }
}

// The same bytes as the listing index of a new run: whatever it holds, the run lists what the
// folder holds, and what it writes back reads back as the same index.
void readListingIndex(QByteArrayView bytes)
{
    const QString folder = QStringLiteral("/nonexistent-kelvoran/saved_matches");
    const QHash<QString, IndexedFile> read = decodeListingIndex(bytes.toByteArray(), folder);
    const QByteArray written = encodeListingIndex(read);
    (void)readBack(written);
    if (encodeListingIndex(decodeListingIndex(written, folder)) != written)
        std::abort();
}

// A received list of custom actions: what is read is written back to the same list.
void readCustomActions(const QByteArray& bytes)
{
    const CustomActionsImport read = CustomActionsImport::fromBytes(bytes);
    if (read.outcome != CustomActionsImport::Outcome::Read)
        return;
    const CustomActionsImport again = CustomActionsImport::fromBytes(encodeCustomActions(read.actions));
    if (again.outcome != CustomActionsImport::Outcome::Read || again.actions != read.actions)
        std::abort();
}

// A received match: its exchange name is a plain file name, and once prepared for the library
// it carries no voice-note path outside the notes folder.
void readReceivedMatch(const SavedMatchRecord& record)
{
    const QString form = exchangeFileForm(exchangeMatchName(record));
    for (const QChar c : form) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-')
            std::abort();
    }
    const QString notes = QStringLiteral("/nonexistent-kelvoran/audio_notes");
    const json::bj::object stored = prepareImportedRecord(record.object(), QStringLiteral("match_1"), QStringLiteral("t"), notes);
    for (const char* list : {"database", "sequences"}) {
        const json::bj::value* items = stored.if_contains(list);
        if (!items || !items->is_array())
            continue;
        for (const json::bj::value& item : items->get_array()) {
            const json::bj::value* path = item.is_object() ? item.get_object().if_contains("audioNotePath") : nullptr;
            if (path && !path->is_null() && (!path->is_string() || !json::toQString(path->get_string()).startsWith(notes + u'/')))
                std::abort();
        }
    }
    // The sender's video path never comes in.
    const json::bj::value* video = stored.if_contains("lastLocalVideoPath");
    if (video && !video->is_null())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    bool isObject = false;
    try {
        const json::bj::value value = json::parse(bytes);
        isObject = value.is_object();
        readEvents(value);
        readSnapshot(value);
        readSideFiles(value, bytes);
    } catch (const json::JsonError&) {
    }
    // The quick reader of library files accepts exactly what the full reader accepts as an
    // object, and shows the same fields.
    const QByteArray copy = bytes.toByteArray();
    auto record = SavedMatchRecord::fromBytes(copy);
    if (record.has_value() != isObject)
        std::abort();
    if (record) {
        const SavedMatchRecord full(record->object());
        if (full.title() != record->title() || full.eventCount() != record->eventCount()
            || full.hasVideo() != record->hasVideo() || full.integer("homeScore") != record->integer("homeScore")
            || full.savedOrCreatedAt() != record->savedOrCreatedAt() || full.savedMatchId() != record->savedMatchId())
            std::abort();
        readReceivedMatch(*record);
    }
    readCustomActions(copy);
    readLibraryFile(bytes);
    readListingIndex(bytes);
    (void)formatSavedDate(QString::fromUtf8(bytes));
    return 0;
}

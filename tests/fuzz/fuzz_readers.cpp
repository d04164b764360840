// Feeds arbitrary bytes to every reader of outside data. Expected failures are json::JsonError
// (or an empty result); anything else, a crash, or a snapshot that does not read back the same
// after being written, is a fault.
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "core/json.h"
#include "library/exchange_file.h"
#include "library/match_library.h"
#include "library/match_snapshot.h"
#include "library/saved_match_record.h"
#include "library/snapshot_encoder.h"
#include "match/custom_actions_file.h"
#include "match/match_event.h"

using namespace kelvoran;

namespace {

void readSnapshot(const json::bj::value& value)
{
    try {
        const MatchSnapshot snapshot = MatchSnapshot::fromJson(value);
        const QByteArray written = json::serialize(snapshot.toJson(snapshot.savedAt));
        MatchSnapshot again = MatchSnapshot::fromJson(json::parse(written));
        if (!(again == snapshot))
            std::abort();
        SnapshotEncoder encoder;
        if (encoder.encode(snapshot, snapshot.savedAt) != written)
            std::abort();
        (void)RecoverySummary::fromJson(value).offerText();
    } catch (const json::JsonError&) {
    }
}

void readEvents(const json::bj::value& value)
{
    try {
        if (value.is_array()) {
            for (const auto& item : value.get_array())
                (void)MatchEvent::fromJson(item).toCsvRow(QStringLiteral("HOME"));
        } else {
            (void)MatchEvent::fromJson(value).toJson();
        }
    } catch (const json::JsonError&) {
    }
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const json::bj::value value = json::parse(bytes);
        readEvents(value);
        readSnapshot(value);
    } catch (const json::JsonError&) {
    }
    // The quick reader of library files accepts exactly what the full reader accepts as an
    // object, and shows the same fields.
    const QByteArray copy = bytes.toByteArray();
    auto record = SavedMatchRecord::fromBytes(copy);
    bool isObject = false;
    try {
        isObject = json::parse(bytes).is_object();
    } catch (const json::JsonError&) {
    }
    if (record.has_value() != isObject)
        std::abort();
    if (record) {
        const SavedMatchRecord full(record->object());
        if (full.title() != record->title() || full.eventCount() != record->eventCount()
            || full.hasVideo() != record->hasVideo() || full.integer("homeScore") != record->integer("homeScore")
            || full.savedOrCreatedAt() != record->savedOrCreatedAt() || full.savedMatchId() != record->savedMatchId())
            std::abort();
        (void)record->title();
        (void)record->eventCount();
        (void)record->hasVideo();
        (void)record->integer("homeScore");
        (void)formatSavedDate(record->savedOrCreatedAt());
        (void)findDuplicate({*record}, QStringLiteral("A"), QStringLiteral("B"));
        readReceivedMatch(*record);
    }
    readCustomActions(copy);
    (void)formatSavedDate(QString::fromUtf8(bytes));
    return 0;
}

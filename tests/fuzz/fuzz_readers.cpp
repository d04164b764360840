// Feeds arbitrary bytes to every reader of outside data. Expected failures are json::JsonError
// (or an empty result); anything else, a crash, or a snapshot that does not read back the same
// after being written, is a fault.
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "core/json.h"
#include "library/match_library.h"
#include "library/match_snapshot.h"
#include "library/saved_match_record.h"
#include "library/snapshot_encoder.h"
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
    }
    (void)formatSavedDate(QString::fromUtf8(bytes));
    return 0;
}

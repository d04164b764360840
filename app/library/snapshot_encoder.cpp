/*
 * Writes a match snapshot as JSON text, reusing the encoded text of list items that have not
 * changed. Each `encode` overload first brings the cached events up to date, one by comparison and
 * the other from the caller's description of the change. `encodeAround` then refreshes the
 * sequences and annotations and joins the three arrays into the remaining keys. The caches outlive
 * each call, so the overload taking `eventsKept` builds on whatever events the previous call left.
 */
#include "library/snapshot_encoder.h"

#include <algorithm>

namespace kelvoran {

template <class T>
void SnapshotEncoder::Pieces<T>::refresh(const QList<T>& current)
{
    // Kept item by item, never by sharing the caller's list: a shared list would make the
    // match copy all of it at its next change, on the thread that records the match.
    const qsizetype kept = std::min(items.size(), current.size());
    // Both lists are cut together because `items[i]` and `encoded[i]` must describe the same
    // element. Comparison is by position: with 5 held and 7 current, indexes 0 to 4 are compared
    // and 5 and 6 are appended, while an insertion at the front shifts everything after it and
    // re-encodes whatever then differs.
    items.resize(kept);
    encoded.resize(kept);
    for (qsizetype i = 0; i < kept; ++i) {
        if (!(items.at(i) == current.at(i))) {
            items[i] = current.at(i);
            encoded[i] = json::serialize(current.at(i).toJson());
        }
    }
    items.reserve(current.size());
    encoded.reserve(current.size());
    for (qsizetype i = kept; i < current.size(); ++i) {
        items.append(current.at(i));
        encoded.append(json::serialize(current.at(i).toJson()));
    }
}

template <class T>
void SnapshotEncoder::Pieces<T>::keepAndAppend(qsizetype kept, const QList<T>& added)
{
    // An out-of-range count is tolerated: 12 with 10 held keeps 10, and a negative one keeps none.
    kept = std::clamp<qsizetype>(kept, 0, items.size());
    items.resize(kept);
    encoded.resize(kept);
    items.reserve(kept + added.size());
    encoded.reserve(kept + added.size());
    for (const T& item : added) {
        // Encoded before either list grows, so an exception from the encoding leaves the two lists
        // equally long.
        QByteArray piece = json::serialize(item.toJson());
        items.append(item);
        encoded.append(std::move(piece));
    }
}

template <class T>
void SnapshotEncoder::Pieces<T>::appendTo(QByteArray& out) const
{
    out += '[';
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (i > 0)
            out += ',';
        out += encoded.at(i);
    }
    out += ']';
}

QByteArray SnapshotEncoder::encode(const MatchSnapshot& snapshot, const QString& savedAt)
{
    events_.refresh(snapshot.database);
    return encodeAround(snapshot, savedAt);
}

QByteArray SnapshotEncoder::encode(const MatchSnapshot& snapshot, qsizetype eventsKept, const QList<MatchEvent>& newEvents,
                                   const QString& savedAt)
{
    events_.keepAndAppend(eventsKept, newEvents);
    return encodeAround(snapshot, savedAt);
}

QByteArray SnapshotEncoder::encodeAround(const MatchSnapshot& snapshot, const QString& savedAt)
{
    sequences_.refresh(snapshot.sequences);
    annotations_.refresh(snapshot.annotations);

    // The keys around the three lists, encoded as two objects and joined around them.
    MatchSnapshot rest = snapshot;
    // Only the copy is emptied, so `toJson` below has no list items to encode and the caller's
    // snapshot stays intact.
    rest.database.clear();
    rest.sequences.clear();
    rest.annotations.clear();
    const json::bj::object whole = rest.toJson(savedAt);
    json::bj::object before;
    json::bj::object after;
    // Splits the keys at the first list key met. This relies on `toJson` emitting the three lists
    // next to each other, in the order written below, and on at least one key on either side,
    // since the joining commas are unconditional.
    bool listsSeen = false;
    for (const auto& entry : whole) {
        const std::string_view key = entry.key();
        if (key == "database" || key == "sequences" || key == "annotations") {
            listsSeen = true;
            continue;
        }
        (listsSeen ? after : before).emplace(key, entry.value());
    }

    // A reservation, not a limit: 1024 bytes for the other keys, plus each piece and its comma.
    qsizetype size = 1024;
    for (const auto* pieces : {&events_.encoded, &sequences_.encoded, &annotations_.encoded}) {
        for (const QByteArray& piece : *pieces)
            size += piece.size() + 1;
    }
    QByteArray out;
    out.reserve(size);
    out += json::serialize(before);
    out.chop(1); // its closing brace
    out += ",\"database\":";
    events_.appendTo(out);
    out += ",\"sequences\":";
    sequences_.appendTo(out);
    out += ",\"annotations\":";
    annotations_.appendTo(out);
    const QByteArray tail = json::serialize(after);
    out += ',';
    // The tail's closing brace ends the whole object: `{"a":1}` and `{"z":2}` become `{"a":1`, the
    // lists, then `,"z":2}`.
    out.append(tail.constData() + 1, tail.size() - 1); // without its opening brace
    return out;
}

} // namespace kelvoran

#include "library/snapshot_encoder.h"

namespace kelvoran {

template <class T>
void SnapshotEncoder::Pieces<T>::refresh(const QList<T>& current)
{
    QList<QByteArray> fresh;
    fresh.reserve(current.size());
    for (qsizetype i = 0; i < current.size(); ++i) {
        if (i < items.size() && items.at(i) == current.at(i))
            fresh.append(encoded.at(i));
        else
            fresh.append(json::serialize(current.at(i).toJson()));
    }
    items = current;
    encoded = std::move(fresh);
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
    sequences_.refresh(snapshot.sequences);
    annotations_.refresh(snapshot.annotations);

    // The keys around the three lists, encoded as two objects and joined around them.
    MatchSnapshot rest = snapshot;
    rest.database.clear();
    rest.sequences.clear();
    rest.annotations.clear();
    const json::bj::object whole = rest.toJson(savedAt);
    json::bj::object before;
    json::bj::object after;
    bool listsSeen = false;
    for (const auto& entry : whole) {
        const std::string_view key = entry.key();
        if (key == "database" || key == "sequences" || key == "annotations") {
            listsSeen = true;
            continue;
        }
        (listsSeen ? after : before).emplace(key, entry.value());
    }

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
    out.append(tail.constData() + 1, tail.size() - 1); // without its opening brace
    return out;
}

} // namespace kelvoran

/*
 * Turns strokes, annotations and sequences into JSON objects and back. Annotations and sequences
 * pass their drawings through strokesToJson() and strokesFromJson(), which handle one DrawStroke
 * at a time and keep the order. Writing puts in every key, with json::orNull for values that may
 * be absent. Reading uses the require calls for keys a record needs and the optional calls for
 * those it may lack.
 */
#include "video/video_records.h"

#include "match/match_event.h"
#include "match/read_bounds.h"

namespace kelvoran {

json::bj::array strokesToJson(const QList<DrawStroke>& strokes)
{
    json::bj::array array;
    array.reserve(static_cast<std::size_t>(strokes.size()));
    for (const DrawStroke& stroke : strokes)
        array.emplace_back(stroke.toJson());
    return array;
}

QList<DrawStroke> strokesFromJson(const json::bj::array& array)
{
    QList<DrawStroke> strokes;
    strokes.reserve(static_cast<qsizetype>(array.size()));
    for (const auto& item : array)
        strokes.append(DrawStroke::fromJson(item));
    return strokes;
}

json::bj::object DrawStroke::toJson() const
{
    json::bj::array pts;
    pts.reserve(static_cast<std::size_t>(points.size()));
    for (const QPointF& p : points) {
        json::bj::object point;
        point.emplace("x", p.x());
        point.emplace("y", p.y());
        pts.emplace_back(std::move(point));
    }
    json::bj::object obj;
    obj.emplace("type", json::toJsonString(type));
    obj.emplace("points", std::move(pts));
    // Widened to a signed 64-bit number so that a colour with its top bit set stays positive:
    // 0xFFFFFFFF is written as 4294967295, not -1.
    obj.emplace("colorValue", static_cast<std::int64_t>(colorValue));
    // The value is wrapped again because qint64 and std::int64_t can be different types of the
    // same size, and an optional of one is not an optional of the other.
    obj.emplace("revealAtMs", json::orNull(revealAtMs ? std::optional<std::int64_t>(*revealAtMs) : std::nullopt));
    obj.emplace("visibleForMs", json::orNull(visibleForMs ? std::optional<std::int64_t>(*visibleForMs) : std::nullopt));
    return obj;
}

DrawStroke DrawStroke::fromJson(const json::bj::value& value)
{
    const auto& obj = json::asObject(value, "stroke");
    DrawStroke stroke;
    stroke.type = json::requireString(obj, "type");
    // Points are appended in file order, which is the order the stroke was stored in; both
    // coordinates are required for each.
    for (const auto& item : json::requireArray(obj, "points")) {
        const auto& point = json::asObject(item, "point");
        stroke.points.append(QPointF(json::requireNumber(point, "x"), json::requireNumber(point, "y")));
    }
    // Keeps the low 32 bits, so a colour stored as a signed number reads the same as an unsigned
    // one: -1 and 4294967295 both give 0xFFFFFFFF.
    stroke.colorValue = static_cast<quint32>(json::requireInt(obj, "colorValue") & 0xFFFFFFFF);
    // The range a drawing gives them, so that their sum stays a time.
    stroke.revealAtMs = clampedRead(json::optionalInt(obj, "revealAtMs"), 0, kMaxRevealAtMs);
    stroke.visibleForMs = clampedRead(json::optionalInt(obj, "visibleForMs"), 0, kMaxClockMs);
    return stroke;
}

json::bj::object VideoAnnotation::toJson() const
{
    json::bj::object obj;
    obj.emplace("id", json::toJsonString(id));
    obj.emplace("videoPositionMs", static_cast<std::int64_t>(videoPositionMs));
    obj.emplace("strokes", strokesToJson(strokes));
    return obj;
}

VideoAnnotation VideoAnnotation::fromJson(const json::bj::value& value)
{
    const auto& obj = json::asObject(value, "annotation");
    VideoAnnotation annotation;
    annotation.id = json::requireString(obj, "id");
    // The lower bound is negative, unlike the 0 used for a stroke's times, so a position before
    // the start of the video can be kept. The dereference relies on clampedRead giving a value
    // whenever it is handed one, as it is here by requireInt.
    annotation.videoPositionMs = *clampedRead(json::requireInt(obj, "videoPositionMs"), -kMaxClockMs, kMaxClockMs);
    annotation.strokes = strokesFromJson(json::requireArray(obj, "strokes"));
    return annotation;
}

VideoSequence VideoSequence::copyWith(const QString& newLabel) const
{
    // Everything but the label is carried over, the id included, so the copy still stands for the
    // same sequence.
    VideoSequence copy = *this;
    copy.label = newLabel;
    return copy;
}

json::bj::object VideoSequence::toJson() const
{
    json::bj::object obj;
    obj.emplace("id", json::toJsonString(id));
    obj.emplace("label", json::toJsonString(label));
    obj.emplace("note", json::orNull(note));
    obj.emplace("startMs", static_cast<std::int64_t>(startMs));
    obj.emplace("endMs", static_cast<std::int64_t>(endMs));
    obj.emplace("strokes", strokesToJson(strokes));
    obj.emplace("audioNotePath", json::orNull(audioNotePath));
    return obj;
}

VideoSequence VideoSequence::fromJson(const json::bj::value& value)
{
    const auto& obj = json::asObject(value, "sequence");
    VideoSequence sequence;
    sequence.id = json::requireString(obj, "id");
    sequence.label = json::requireString(obj, "label");
    sequence.note = json::optionalString(obj, "note");
    sequence.startMs = json::requireInt(obj, "startMs");
    sequence.endMs = json::requireInt(obj, "endMs");
    // A sequence without strokes is accepted and gets an empty list, whereas an annotation must
    // have the key.
    if (const auto* strokes = json::optionalArray(obj, "strokes"))
        sequence.strokes = strokesFromJson(*strokes);
    sequence.audioNotePath = json::optionalString(obj, "audioNotePath");
    return sequence;
}

} // namespace kelvoran

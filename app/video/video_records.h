#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <chrono>
#include <optional>

#include "core/json.h"
#include "kelvoran_app_export.h"

namespace kelvoran {

// One stroke drawn over the video picture; points are fractions of the drawing surface.
struct KELVORAN_APP_EXPORT DrawStroke {
    QString type; // "arrow" or "freehand"; any text is kept, only "arrow" draws an arrow
    QList<QPointF> points;
    quint32 colorValue = 0xFFFFFFFF;
    std::optional<qint64> revealAtMs;
    std::optional<qint64> visibleForMs;

    [[nodiscard]] json::bj::object toJson() const;
    static DrawStroke fromJson(const json::bj::value& value);
    bool operator==(const DrawStroke&) const = default;
};

// A saved drawing at one video moment.
struct KELVORAN_APP_EXPORT VideoAnnotation {
    QString id; // "anno_" + epoch ms
    qint64 videoPositionMs = 0;
    QList<DrawStroke> strokes;

    [[nodiscard]] json::bj::object toJson() const;
    static VideoAnnotation fromJson(const json::bj::value& value);
    bool operator==(const VideoAnnotation&) const = default;
};

// A named stretch of the match video.
struct KELVORAN_APP_EXPORT VideoSequence {
    QString id; // "seq_" + epoch ms
    QString label;
    std::optional<QString> note;
    qint64 startMs = 0;
    qint64 endMs = 0;
    QList<DrawStroke> strokes;
    std::optional<QString> audioNotePath;

    [[nodiscard]] VideoSequence copyWith(const QString& newLabel) const;
    [[nodiscard]] std::chrono::milliseconds duration() const { return std::chrono::milliseconds(endMs - startMs); }

    [[nodiscard]] json::bj::object toJson() const;
    static VideoSequence fromJson(const json::bj::value& value);
    bool operator==(const VideoSequence&) const = default;
};

KELVORAN_APP_EXPORT json::bj::array strokesToJson(const QList<DrawStroke>& strokes);
KELVORAN_APP_EXPORT QList<DrawStroke> strokesFromJson(const json::bj::array& array);

} // namespace kelvoran

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "kelvoran_app_export.h"
#include "library/match_snapshot.h"

namespace kelvoran {

// Encodes the snapshots of one running match, one after the other. The snapshot is written
// after every action, and between two writes nearly all of it is unchanged: the encoded text
// of each event, sequence and annotation is kept and used again while that item is equal to
// the one encoded before. The result is byte for byte what json::serialize(toJson) gives.
class KELVORAN_APP_EXPORT SnapshotEncoder {
public:
    [[nodiscard]] QByteArray encode(const MatchSnapshot& snapshot, const QString& savedAt);
    // The same, for a snapshot whose events are given as a change of those encoded last: the
    // first `eventsKept` of them stay, followed by `newEvents` (snapshot.database is not read).
    // Nothing is compared: the caller knows what changed.
    [[nodiscard]] QByteArray encode(const MatchSnapshot& snapshot, qsizetype eventsKept,
                                    const QList<MatchEvent>& newEvents, const QString& savedAt);
    // How many events the encoder holds from the snapshots before.
    [[nodiscard]] qsizetype eventCount() const { return events_.items.size(); }

private:
    template <class T>
    struct Pieces {
        QList<T> items;
        QList<QByteArray> encoded;
        void refresh(const QList<T>& current);
        void keepAndAppend(qsizetype kept, const QList<T>& added);
        void appendTo(QByteArray& out) const;
    };

    [[nodiscard]] QByteArray encodeAround(const MatchSnapshot& snapshot, const QString& savedAt);

    Pieces<MatchEvent> events_;
    Pieces<VideoSequence> sequences_;
    Pieces<VideoAnnotation> annotations_;
};

} // namespace kelvoran

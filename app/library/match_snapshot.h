#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

#include "core/json.h"
#include "kelvoran_app_export.h"
#include "match/match_event.h"
#include "video/video_records.h"

namespace kelvoran {

// The whole state of one match as one JSON object (format version 2): the autosave file, the
// body of every saved match and of the exchange file.
//
// Reading is all or nothing: fromJson either returns a complete snapshot or throws, so a caller
// that applies the result never applies half a match.
struct KELVORAN_APP_EXPORT MatchSnapshot {
    static constexpr int kVersion = 2;

    QString savedAt; // written by toJson from its argument; read back only for information
    bool isMatchStarted = false;
    int homeScore = 0;
    int awayScore = 0;
    std::chrono::milliseconds matchDuration{0};
    std::optional<qint64> matchStartWallClockMs;
    int videoOffsetSeconds = 0;
    QString opponentName;
    QString homeName;
    QString halfDuration = QStringLiteral("30");
    int periodsCount = 2;
    QList<int> homeRoster;
    QList<int> homeGoalies;
    std::optional<int> homeGoalieOnNet;
    QList<int> awayRoster;
    QList<int> awayGoalies;
    std::optional<int> awayGoalieOnNet;
    QList<MatchEvent> database;
    QList<VideoSequence> sequences;
    QList<VideoAnnotation> annotations;
    bool isLiveMode = false;
    QString streamUrl;
    bool isYoutubeMode = false;
    QString youtubeUrl;
    std::optional<QString> lastLocalVideoPath;

    // Every key, in the fixed order, nulls included; "savedAt" is the given text.
    [[nodiscard]] json::bj::object toJson(const QString& savedAtText) const;
    // Reads the current keys and the older ones ("mervauxScore", "opponentRoster", ...).
    // Throws json::JsonError when a required list is missing or a value has the wrong type.
    static MatchSnapshot fromJson(const json::bj::value& value);

    bool operator==(const MatchSnapshot&) const = default;
};

// What the recovery offer needs from an autosave file, read without decoding the whole match.
struct KELVORAN_APP_EXPORT RecoverySummary {
    int eventCount = 0;
    bool isMatchStarted = false;
    int homeScore = 0;
    int awayScore = 0;
    QString homeName;     // as stored
    QString opponentName; // as stored

    // Throws json::JsonError when "database" is missing or not a list, or a score is not an integer.
    static RecoverySummary fromJson(const json::bj::value& value);
    // Worth offering: a started match with at least one event or a score other than 0-0.
    [[nodiscard]] bool worthOffering() const;
    // The text of the recovery offer.
    [[nodiscard]] QString offerText() const;
};

// Local time without a zone, "yyyy-MM-ddTHH:mm:ss.zzz", with three more digits when the
// microseconds are not zero.
KELVORAN_APP_EXPORT QString isoLocalTimestamp(const QDateTime& time, int microseconds = 0);

// Score keys with their older names: the current key, else the older one, else 0.
KELVORAN_APP_EXPORT int scoreWithFallback(const json::bj::object& obj, std::string_view key, std::string_view olderKey);

} // namespace kelvoran

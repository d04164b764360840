#pragma once

#include <QString>
#include <Qt>

#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"
#include "platform/media_services.h"

// Plain rules of video playback: keys, seek targets, positions in milliseconds, links and the
// timeline's geometry.
namespace kelvoran {

// The extensions the file-open dialog offers for a match video.
KELVORAN_APP_EXPORT QStringList videoFileExtensions();

// Seconds of the embedded web player as whole milliseconds (half away from zero).
KELVORAN_APP_EXPORT qint64 secondsToMs(double seconds);

// The signed step of an arrow key: Alt 100 ms (over Shift), Shift 5 s, else 1 s; Left is
// negative. None for any other key.
KELVORAN_APP_EXPORT std::optional<qint64> videoKeyStepMs(int key, Qt::KeyboardModifiers modifiers);

// position + delta kept within 0 and the duration. A duration of 0 (a live stream) bounds
// nothing above.
KELVORAN_APP_EXPORT qint64 clampedSeekTarget(qint64 positionMs, qint64 deltaMs, qint64 durationMs);

// Where a jump to an event lands: 5 s before its video position (its match time when it has
// none), never before 0.
inline constexpr qint64 eventPreRollMs = 5000;
KELVORAN_APP_EXPORT qint64 eventSeekTarget(const MatchEvent& event);

// Stream addresses the player can't take: RTMP and RTSP (checked as typed, case-sensitively).
KELVORAN_APP_EXPORT bool isRefusedStreamScheme(const QString& trimmedAddress);

// The 11-character video id of a pasted YouTube link or a bare id; none when not recognised.
KELVORAN_APP_EXPORT std::optional<QString> extractYoutubeId(const QString& text);

// Where a timeline dot's centre lies, as a fraction 0..1 of the track.
KELVORAN_APP_EXPORT double timelineFraction(qint64 positionMs, qint64 durationMs);

// Pauses a playing player, plays a paused one.
KELVORAN_APP_EXPORT void togglePlaying(VideoPlayer& player);

// The whole number typed in an offset field (an optional sign and digits); 0 otherwise.
KELVORAN_APP_EXPORT int parseOffsetSeconds(const QString& text);

} // namespace kelvoran

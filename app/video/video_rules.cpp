/*
 * Holds the small calculations behind video control: seek targets, key steps, timeline fractions
 * and the reading of typed addresses and offsets. Apart from togglePlaying(), which acts on the
 * player it is given, the functions only compute a result from their arguments.
 */
#include "video/video_rules.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kelvoran {

QStringList videoFileExtensions()
{
    return {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"), QStringLiteral("avi"),
            QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("wmv"), QStringLiteral("3gp")};
}

qint64 secondsToMs(double seconds)
{
    // Infinity and NaN have no whole number to round to, so they count as 0. Other values are
    // rounded, not cut: 12.3456 gives 12346.
    if (!std::isfinite(seconds))
        return 0;
    return std::llround(seconds * 1000.0);
}

std::optional<qint64> videoKeyStepMs(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return std::nullopt;
    qint64 step = 1000;
    // Alt is tested first, so it wins when Shift is held too: Alt+Shift+Left gives -100,
    // Shift+Left alone -5000.
    if (modifiers & Qt::AltModifier)
        step = 100;
    else if (modifiers & Qt::ShiftModifier)
        step = 5000;
    return key == Qt::Key_Left ? -step : step;
}

qint64 clampedSeekTarget(qint64 positionMs, qint64 deltaMs, qint64 durationMs)
{
    qint64 target = positionMs + deltaMs;
    // A duration of 0 or less counts as unknown and sets no upper limit. With 60000 ms, 58000 +
    // 5000 stops at 60000. The floor comes last, so 3000 - 10000 gives 0.
    if (durationMs > 0)
        target = std::min(target, durationMs);
    return std::max<qint64>(0, target);
}

qint64 eventSeekTarget(const MatchEvent& event)
{
    // A stored video position wins, even when it is 0; the event's timestamp serves only when
    // there is none.
    const qint64 moment = event.videoPositionMs.value_or(event.timestamp.count());
    return std::max<qint64>(0, moment - eventPreRollMs);
}

bool isRefusedStreamScheme(const QString& trimmedAddress)
{
    return trimmedAddress.startsWith(QLatin1String("rtmp://")) || trimmedAddress.startsWith(QLatin1String("rtsp://"));
}

std::optional<QString> extractYoutubeId(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // In this order: the first form present in the text wins.
    static const QRegularExpression forms[] = {
        QRegularExpression(QStringLiteral("youtu\\.be/([A-Za-z0-9_-]{11})")),
        QRegularExpression(QStringLiteral("[?&]v=([A-Za-z0-9_-]{11})")),
        QRegularExpression(QStringLiteral("youtube\\.com/shorts/([A-Za-z0-9_-]{11})")),
        QRegularExpression(QStringLiteral("youtube\\.com/embed/([A-Za-z0-9_-]{11})")),
    };
    // These forms have no end anchor, so whatever follows the 11 characters, such as further
    // parameters, is ignored.
    for (const QRegularExpression& form : forms) {
        const QRegularExpressionMatch match = form.match(trimmed);
        if (match.hasMatch())
            return match.captured(1);
    }
    // A bare id is anchored at both ends; otherwise the first 11 characters of any longer word
    // would pass for one.
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    if (bare.match(trimmed).hasMatch())
        return trimmed;
    return std::nullopt;
}

double timelineFraction(qint64 positionMs, qint64 durationMs)
{
    if (durationMs <= 0)
        return 0.0;
    return std::clamp(double(positionMs) / double(durationMs), 0.0, 1.0);
}

void togglePlaying(VideoPlayer& player)
{
    if (player.isPlaying())
        player.pause();
    else
        player.play();
}

int parseOffsetSeconds(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    // Only whole numbers with an optional sign pass: "-15" gives -15, while "1.5" and "12a" give
    // 0. Digits too large for an int pass here, but toInt() then fails and the result is 0 as
    // well.
    if (!whole.match(trimmed).hasMatch())
        return 0;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return ok ? value : 0;
}

} // namespace kelvoran

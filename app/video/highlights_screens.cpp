/*
 * Supplies the playlist page with match events as clips: clipAt() turns an event's video position
 * into a range, and showCurrent() dresses the header and progress in that event's colour. The two
 * final classes differ in the video they hand down, a borrowed player or an embedded YouTube one,
 * and each calls start() itself.
 */
#include "video/highlights_screens.h"

namespace kelvoran {

QString highlightTitle(const MatchEvent& event, const HighlightFormatters& formatters)
{
    const QString number =
        event.playerNumber == 0 ? QStringLiteral("Banc") : QStringLiteral("#") + QString::number(event.playerNumber);
    return QStringList{formatters.displayTeam(event.team), number, formatters.eventLabel(event)}.join(QStringLiteral(" \u00b7 "));
}

HighlightsScreen::HighlightsScreen(std::unique_ptr<PlaylistVideo> video, QList<MatchEvent> events,
                                   HighlightFormatters formatters, QWidget* parent)
    : PlaylistScreen(std::move(video), parent), events_(std::move(events)), formatters_(std::move(formatters))
{
    setAccessibleName(QStringLiteral("Temps forts"));
}

ClipRange HighlightsScreen::clipAt(int index) const
{
    // A missing position counts as 0 instead of throwing. The index must be valid, so an empty
    // list has no clip to ask for.
    return highlightClip(events_.at(index).videoPositionMs.value_or(0));
}

void HighlightsScreen::showCurrent()
{
    const MatchEvent& event = current();
    const quint32 color = formatters_.eventColor(event);
    setHeader(color, formatters_.eventIcon(event), highlightTitle(event, formatters_), clipCounter(QStringLiteral("Action")));
    setProgressColor(color);
}

NativeHighlightsScreen::NativeHighlightsScreen(VideoPlayer* videoController, QList<MatchEvent> events,
                                               HighlightFormatters formatters, QWidget* parent)
    : HighlightsScreen(std::make_unique<BorrowedPlayerVideo>(videoController), std::move(events), std::move(formatters),
                       parent)
{
    setObjectName(QStringLiteral("NativeHighlightsScreen"));
    // Called from the constructor body, once events_ and formatters_ exist and the overrides of
    // clipAt() and showCurrent() are in place; inside PlaylistScreen's constructor neither would
    // hold.
    start();
}

// The cast relies on video() returning the very object made one line earlier, so the type passed
// to the base and the type of ytc_ must change together.
YoutubeHighlightsScreen::YoutubeHighlightsScreen(const QString& youtubeVideoId, QList<MatchEvent> events,
                                                 HighlightFormatters formatters, QWidget* parent)
    : HighlightsScreen(std::make_unique<OwnYoutubeVideo>(youtubeVideoId), std::move(events), std::move(formatters), parent)
    , ytc_(static_cast<OwnYoutubeVideo*>(&video()))
{
    setObjectName(QStringLiteral("YoutubeHighlightsScreen"));
    start();
}

} // namespace kelvoran

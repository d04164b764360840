#pragma once

#include <QList>

#include <functional>

#include "match/match_event.h"
#include "video/playlist_screen.h"

namespace kelvoran {

// The main screen's ways of showing an event, which the highlight pages borrow.
struct HighlightFormatters {
    std::function<QString(const MatchEvent&)> eventLabel;
    std::function<quint32(const MatchEvent&)> eventColor;
    std::function<QString(const MatchEvent&)> eventIcon;
    std::function<QString(const QString&)> displayTeam;
};

// One clip of 8 s on each side of every event, in the given order. Every event has a video
// position.
class KELVORAN_APP_EXPORT HighlightsScreen : public PlaylistScreen {
    Q_OBJECT
public:
    [[nodiscard]] int clipCount() const override { return int(events_.size()); }
    [[nodiscard]] const MatchEvent& current() const { return events_.at(currentIndex()); }
    [[nodiscard]] const QList<MatchEvent>& events() const { return events_; }

protected:
    HighlightsScreen(std::unique_ptr<PlaylistVideo> video, QList<MatchEvent> events, HighlightFormatters formatters,
                     QWidget* parent);

    [[nodiscard]] ClipRange clipAt(int index) const override;
    void showCurrent() override;

private:
    QList<MatchEvent> events_;
    HighlightFormatters formatters_;
};

// Drives the main screen's file or stream player, which it borrows.
class KELVORAN_APP_EXPORT NativeHighlightsScreen : public HighlightsScreen {
    Q_OBJECT
public:
    NativeHighlightsScreen(VideoPlayer* videoController, QList<MatchEvent> events, HighlightFormatters formatters,
                           QWidget* parent = nullptr);
};

// Plays the match's YouTube video in an embedded player of its own.
class KELVORAN_APP_EXPORT YoutubeHighlightsScreen : public HighlightsScreen {
    Q_OBJECT
public:
    YoutubeHighlightsScreen(const QString& youtubeVideoId, QList<MatchEvent> events, HighlightFormatters formatters,
                            QWidget* parent = nullptr);
    [[nodiscard]] YoutubePlayer* youtubePlayer() const { return ytc_->player(); }

private:
    OwnYoutubeVideo* ytc_;
};

// The header's title: team, shirt number ("Banc" for 0) and label, joined by " · ".
KELVORAN_APP_EXPORT QString highlightTitle(const MatchEvent& event, const HighlightFormatters& formatters);

} // namespace kelvoran

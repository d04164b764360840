/*
 * Opens the analysis page over the main screen and wires it back to the match state. The page gets
 * the match's data plus callbacks into this state for formatting, playback and edits, and the
 * state's changed signal makes it refresh. Jumping to an event or reviewing an annotation first
 * closes the page, then acts on the main screen's video.
 */
#include "recording/main_screen_state.h"

#include <QPointer>

#include "ui/navigator.h"
#include "video/analysis_screen.h"

namespace kelvoran {

namespace {

// The parameters are taken by value so that they live in the coroutine's frame while the push is
// awaited.
QCoro::Task<> showPage(QPointer<Navigator> navigator, QWidget* page)
{
    co_await navigator->push(page);
}

} // namespace

void MainScreenState::openAnalysis()
{
    if (!mounted())
        return;
    Navigator* navigator = Navigator::of(view());
    if (!navigator)
        return;
    const bool seekAvailable = videoSeekAvailable();
    // Callbacks that await hand back the state's own coroutine, whose frame keeps `this`;
    // a lambda coroutine would reach its captures through a closure that may be gone.
    auto* screen = new AnalysisScreen(AnalysisScreenFields{
        .events = database,
        .homeTeamName = homeTeamName(),
        .awayTeamName = awayTeamName(),
        .homeTeamKey = QStringLiteral("HOME"),
        .awayTeamKey = QStringLiteral("AWAY"),
        .displayTeam = [this](const QString& team) { return displayTeam(team); },
        .eventLabel = [this](const MatchEvent& event) { return eventLabel(event); },
        .eventColor = [this](const MatchEvent& event) { return eventColor(event); },
        .eventIcon = [this](const MatchEvent& event) { return eventIcon(event); },
        .formatDuration = [this](std::chrono::milliseconds duration) { return formatDuration(duration); },
        .onSeekToEvent =
            [this, navigator = QPointer<Navigator>(navigator)](const MatchEvent& event) {
                // The reference may point into data owned by the page, which pop() takes away, so
                // the event is copied before the page closes.
                const MatchEvent chosen = event;
                if (navigator)
                    navigator->pop();
                seekToEvent(chosen);
            },
        .onVoiceNote = [this](const MatchEvent& event) { return showEventVoiceNoteDialog(event); },
        .onPlayHighlights = [this](QList<MatchEvent> events) { return playHighlights(std::move(events)); },
        .videoSeekAvailable = seekAvailable,
        .sequences = sequences,
        .onPlaySequences = [this](QList<VideoSequence> list) { return playSequences(std::move(list)); },
        .onPlaySequence = [this](const VideoSequence& sequence) { return playSequences({sequence}); },
        .onDeleteSequence = [this](const QString& id) { return deleteSequence(id); },
        .onRenameSequenceLabel = [this](const QString& oldLabel, const QString& newLabel) { renameSequenceLabel(oldLabel, newLabel); },
        .onRenameSingleSequence = [this](const QString& id, const QString& newLabel) { renameSingleSequence(id, newLabel); },
        .annotations = annotations,
        .onReviewAnnotation =
            [this, navigator = QPointer<Navigator>(navigator)](const VideoAnnotation& annotation) {
                // Copied before pop() for the same reason: reviewAnnotation() still reads the
                // position, id and strokes afterwards.
                const VideoAnnotation chosen = annotation;
                if (navigator)
                    navigator->pop();
                reviewAnnotation(chosen);
            },
        .onDeleteAnnotation = [this](const QString& id) { deleteAnnotation(id); },
        .onAdjustEventTime = [this](const MatchEvent& event, std::chrono::milliseconds time,
                                    std::optional<qint64> position) { adjustEventTime(event, time, position); },
        .onSetVideoSyncAnchor = [this](const MatchEvent& event, qint64 position) { setVideoSyncAnchor(event, position); },
        .onClearVideoSyncAnchor = [this](const MatchEvent& event) { clearVideoSyncAnchor(event); },
        .beginMatchChange = [this]() -> std::function<bool()> {
            // An empty function tells the page that no operation could begin, so the result must
            // be tested before it is called.
            std::optional<MatchOperation> operation = beginMatchOperation();
            if (!operation)
                return {};
            // std::function needs a copyable closure, hence the shared pointer. The operation
            // lasts until the last copy of the returned function is gone, so the page holds it by
            // keeping that function.
            auto held = std::make_shared<MatchOperation>(std::move(*operation));
            return [held] { return held->sameMatch(); };
        },
    });
    connect(this, &MainScreenState::changed, screen, &AnalysisScreen::refresh);
    // Removes this page by name instead of popping whatever is on top. With the navigator as
    // context object, the connection ends if the navigator is destroyed first.
    connect(screen, &AnalysisScreen::backRequested, navigator, [navigator, screen] { navigator->remove(screen); });
    // The task is not awaited: it starts at once, right after the null check above, and runs on by
    // itself. The signals are connected before it, so none is missed once the page shows.
    showPage(navigator, screen);
}

} // namespace kelvoran

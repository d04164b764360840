#include "recording/main_screen_state.h"

#include "match/read_bounds.h"

#include <QDateTime>

#include <algorithm>

namespace kelvoran {

namespace {

// How close to an annotation a paused picture must stand for the annotation to show.
constexpr qint64 pausedOverlayReachMs = 400;
const QString drawingLostText =
    QStringLiteral("Dessin non enregistr\u00e9 : le match a chang\u00e9 pendant que tu dessinais.");

QPointF fraction(QPointF point, QSizeF size)
{
    const double w = size.width() > 0 ? size.width() : 1;
    const double h = size.height() > 0 ? size.height() : 1;
    return {point.x() / w, point.y() / h};
}

} // namespace

void MainScreenState::startAnnotating()
{
    // The web player's picture cannot be drawn on.
    if (!videoController || !videoController->isInitialized())
        return;
    isAnnotating = true;
    editingAnnotationId.reset();
    drawingMatchGeneration = matchGeneration();
    if (!openSequenceStartMs)
        pendingStrokes.clear();
    currentStrokePoints.clear();
    rebuild();
}

void MainScreenState::onDrawPanStart(QPointF point, QSizeF size)
{
    // The first point is where the press landed, on the surface by construction.
    currentStrokePoints = {fraction(point, size)};
    rebuild();
}

void MainScreenState::onDrawPanUpdate(QPointF point, QSizeF size)
{
    QPointF p = fraction(point, size);
    p = QPointF(std::clamp(p.x(), 0.0, 1.0), std::clamp(p.y(), 0.0, 1.0));
    if (drawTool == QLatin1String("arrow") && !currentStrokePoints.isEmpty())
        currentStrokePoints = {currentStrokePoints.first(), p};
    else
        currentStrokePoints.append(p);
    rebuild();
}

void MainScreenState::onDrawPanEnd()
{
    finishStrokeAt(openSequenceStartMs ? currentVideoPositionMs() : std::nullopt);
}

void MainScreenState::finishStrokeAt(std::optional<qint64> positionMs)
{
    if (currentStrokePoints.size() < 2) {
        currentStrokePoints.clear();
        rebuild();
        return;
    }
    std::optional<qint64> revealAt;
    if (openSequenceStartMs && positionMs)
        revealAt = std::clamp(*positionMs - *openSequenceStartMs, qint64(0), kMaxRevealAtMs);
    pendingStrokes.append(DrawStroke{
        .type = drawTool,
        .points = currentStrokePoints,
        .colorValue = drawColor,
        .revealAtMs = revealAt,
        .visibleForMs = strokeVisibleForMs,
    });
    currentStrokePoints.clear();
    rebuild();
}

void MainScreenState::undoStroke()
{
    if (pendingStrokes.isEmpty())
        return;
    pendingStrokes.removeLast();
    rebuild();
}

void MainScreenState::clearStrokes()
{
    pendingStrokes.clear();
    rebuild();
}

void MainScreenState::cancelAnnotating()
{
    isAnnotating = false;
    if (!openSequenceStartMs) {
        editingAnnotationId.reset();
        pendingStrokes.clear();
        currentStrokePoints.clear();
    }
    rebuild();
}

void MainScreenState::saveAnnotation()
{
    if (openSequenceStartMs || pendingStrokes.isEmpty()) {
        saveAnnotationAt(std::nullopt);
        return;
    }
    saveAnnotationAt(currentVideoPositionMs());
}

void MainScreenState::saveAnnotationAt(std::optional<qint64> positionMs)
{
    // The position is the one of the tap, even when the save waits for another flow.
    if (deferWhileBusy([this, positionMs] { saveAnnotationAt(positionMs); }))
        return;
    if (openSequenceStartMs) {
        // The strokes wait for the sequence's end, which takes them.
        isAnnotating = false;
        currentStrokePoints.clear();
        rebuild();
        return;
    }
    if (drawingMatchGeneration != matchGeneration()) {
        // Drawn over a match that has since been reset or replaced: it belongs to no match on
        // screen, and must not land in this one.
        const bool drawn = !pendingStrokes.isEmpty();
        isAnnotating = false;
        editingAnnotationId.reset();
        pendingStrokes.clear();
        currentStrokePoints.clear();
        rebuild();
        if (drawn && mounted())
            showSnackbar(SnackbarMessage{.text = drawingLostText, .background = snackbarColors::errorRed});
        return;
    }
    if (pendingStrokes.isEmpty()) {
        const std::optional<QString> editing = editingAnnotationId;
        if (editing)
            deleteAnnotation(*editing);
        isAnnotating = false;
        editingAnnotationId.reset();
        rebuild();
        return;
    }
    if (!positionMs)
        return; // the drawing stays on screen until a position is known
    const auto edited = !editingAnnotationId ? annotations.end()
                                              : std::find_if(annotations.begin(), annotations.end(), [&](const VideoAnnotation& a) {
                                                    return a.id == *editingAnnotationId;
                                                });
    if (edited != annotations.end()) {
        *edited = VideoAnnotation{.id = edited->id, .videoPositionMs = *positionMs, .strokes = pendingStrokes};
    } else {
        // A new drawing, or one whose annotation was deleted while it stood open: the strokes
        // on screen are what the user saves, so they are kept as an annotation of their own.
        annotations.append(VideoAnnotation{
            .id = QStringLiteral("anno_") + QString::number(QDateTime::currentMSecsSinceEpoch()),
            .videoPositionMs = *positionMs,
            .strokes = pendingStrokes,
        });
    }
    isAnnotating = false;
    editingAnnotationId.reset();
    pendingStrokes.clear();
    currentStrokePoints.clear();
    rebuild();
    persistState();
    if (mounted())
        showSnackbar(SnackbarMessage{.text = QStringLiteral("Annotation enregistr\u00e9e.")});
}

void MainScreenState::deleteAnnotation(const QString& id)
{
    if (deferWhileBusy([this, id] { deleteAnnotation(id); }))
        return;
    annotations.removeIf([&](const VideoAnnotation& a) { return a.id == id; });
    rebuild();
    persistState();
}

void MainScreenState::reviewAnnotation(const VideoAnnotation& annotation)
{
    if (!videoSeekAvailable() || !videoController)
        return;
    videoController->seekTo(annotation.videoPositionMs);
    if (videoController->isPlaying())
        videoController->pause();
    isAnnotating = true;
    editingAnnotationId = annotation.id;
    drawingMatchGeneration = matchGeneration();
    pendingStrokes = annotation.strokes;
    currentStrokePoints.clear();
    rebuild();
}

std::optional<VideoAnnotation> MainScreenState::annotationAtCurrentPosition() const
{
    if (!videoController || !videoController->isInitialized() || videoController->isPlaying())
        return std::nullopt;
    const qint64 position = videoController->positionMs();
    for (const VideoAnnotation& annotation : annotations) {
        if (std::abs(annotation.videoPositionMs - position) <= pausedOverlayReachMs)
            return annotation;
    }
    return std::nullopt;
}

void MainScreenState::setDrawTool(const QString& tool)
{
    drawTool = tool;
    rebuild();
}

void MainScreenState::setDrawColor(quint32 color)
{
    drawColor = color;
    rebuild();
}

void MainScreenState::setStrokeVisibleForMs(std::optional<qint64> ms)
{
    strokeVisibleForMs = ms;
    rebuild();
}

} // namespace kelvoran

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "kelvoran_app_export.h"
#include "video/annotation_painter.h"

class QLabel;
class QMenu;
class QToolButton;

namespace kelvoran {

class IconButton;
class MainScreenState;
class VideoPlayer;

// The strokes over the video picture: while drawing, the drawing surface that turns drags
// into strokes; otherwise the annotation of the paused moment, letting every tap through.
class KELVORAN_APP_EXPORT AnnotationCanvas : public QWidget {
    Q_OBJECT
public:
    AnnotationCanvas(MainScreenState& state, QWidget* parent);
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MainScreenState& state_;
    AnnotationPainter painter_;
    bool dragging_ = false;
};

// The row of drawing tools shown while drawing: tool, colour, display duration, undo, clear,
// cancel and save.
class KELVORAN_APP_EXPORT DrawingToolbar : public QWidget {
    Q_OBJECT
public:
    DrawingToolbar(MainScreenState& state, QWidget* parent);
    void refresh();

    [[nodiscard]] QToolButton* durationButton() const { return duration_; }
    [[nodiscard]] QMenu* durationMenu() const { return durationMenu_; }
    [[nodiscard]] QList<QToolButton*> colorDots() const { return dots_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MainScreenState& state_;
    IconButton* arrow_;
    IconButton* freehand_;
    QList<QToolButton*> dots_;
    QToolButton* duration_;
    QMenu* durationMenu_;
};

// Puts the drawing layer over a video picture: the canvas over the letterboxed picture, the
// toolbar centred 8 px above its bottom, and at its top left the sequence marker and the pen.
// It lives as long as the host widget, whose children it adds, and follows its size.
class KELVORAN_APP_EXPORT PictureOverlay : public QObject {
    Q_OBJECT
public:
    PictureOverlay(MainScreenState& state, QWidget* host);

    [[nodiscard]] AnnotationCanvas* canvas() const { return canvas_; }
    [[nodiscard]] DrawingToolbar* toolbar() const { return toolbar_; }
    [[nodiscard]] IconButton* markerButton() const { return marker_; }
    [[nodiscard]] IconButton* penButton() const { return pen_; }
    // The letterboxed picture inside the host.
    [[nodiscard]] QRect pictureRect() const;

    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layout();
    void followPlayer();

    MainScreenState& state_;
    QWidget* host_;
    AnnotationCanvas* canvas_;
    DrawingToolbar* toolbar_;
    IconButton* marker_;
    IconButton* pen_;
    QPointer<VideoPlayer> player_;
};

} // namespace kelvoran

/*
 * Lays drawing tools over a video picture and keeps them in step with the shared MainScreenState.
 * Clicks and drags call methods of that state, and its changed signal leads back to
 * PictureOverlay::refresh, which updates the canvas, the toolbar and the buttons. The widgets thus
 * keep little state of their own, mainly whether a drag is under way. Player position changes
 * arrive by a separate connection, and size changes of the host through an event filter; both lead
 * to a new layout. The state is held by reference and must outlive these objects.
 */
#include "video/picture_overlay.h"

#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "ui/icon_button.h"
#include "ui/material_icons.h"
#include "video/annotation_painter.h"

namespace kelvoran {

namespace {

// The alpha comes first in these values: 0x8A is 138, and 138 / 255 is about 0.54.
constexpr quint32 selectedToolColor = 0xFFFFC107;
constexpr quint32 idleToolColor = 0x8AFFFFFF; // white at 54 %
constexpr quint32 saveGreen = 0xFF2ECC71;

struct ColorChoice {
    quint32 value;
    const char* name;
};
// DrawingToolbar makes one dot for each entry in this order, and its refresh matches them again by
// index.
constexpr ColorChoice colorChoices[] = {{0xFFFFFFFF, "Blanc"}, {0xFFFFC107, "Ambre"}, {0xFFE74C3C, "Rouge"}};

// An empty ms means that the stroke has no time limit.
struct DurationChoice {
    const char* text;
    std::optional<qint64> ms;
};
// The order is shared with the menu's actions, which DrawingToolbar::refresh matches by index.
const DurationChoice durationChoices[] = {
    {"1 s", 1000}, {"2 s", 2000}, {"3 s", 3000}, {"5 s", 5000}, {"Toujours", std::nullopt}};

// A colour dot of the toolbar: a 20 px circle, ringed in white when it is the current colour.
class ColorDot : public QToolButton {
public:
    ColorDot(quint32 color, const QString& name, QWidget* parent) : QToolButton(parent), color_(color)
    {
        setFixedSize(24, 24);
        setCursor(Qt::PointingHandCursor);
        setToolTip(name);
        setAccessibleName(name);
        setCheckable(true);
    }
    void setCurrent(bool current)
    {
        current_ = current;
        // The checked state mirrors current_ for the button's own state; the painting below reads
        // only current_.
        setChecked(current);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(2, 2, 20, 20);
        p.setPen(current_ ? QPen(Qt::white, 2) : Qt::NoPen);
        p.setBrush(argb(color_));
        // The pen is centred on the outline, so the circle is drawn 1 px further in: 18 px across
        // plus 1 px of ring on each side fills the 20 px square exactly.
        p.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }

private:
    quint32 color_;
    bool current_ = false;
};

void styleRound(IconButton* button, quint32 background)
{
    const QString sheet = QStringLiteral("QToolButton { background-color: %1; border: none; border-radius: 20px; padding: 8px; }"
                                         "QToolButton:focus { border: 1px solid white; }")
                              .arg(AppTheme::cssColor(background));
    // Applying a style sheet re-resolves the button's style, even when it is the same one.
    if (button->styleSheet() != sheet)
        button->setStyleSheet(sheet);
    // The fixed size belongs to the style above: a radius of 20 makes a 40 px square round, and a
    // padding of 8 on both sides leaves 24 px for the icon.
    button->setFixedSize(40, 40);
}

} // namespace

// ---- Canvas -----------------------------------------------------------------------------

AnnotationCanvas::AnnotationCanvas(MainScreenState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("Dessin sur l'image"));
    setCursor(Qt::CrossCursor);
    refresh();
}

void AnnotationCanvas::refresh()
{
    // Outside drawing mode the strokes only show: taps reach the picture beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !state_.isAnnotating);
    // Drawing can end in the middle of a drag. Without this reset, a later move or release could
    // still count as part of the old stroke.
    if (!state_.isAnnotating)
        dragging_ = false;
    update();
}

void AnnotationCanvas::paintEvent(QPaintEvent*)
{
    // The painter is a member and keeps its fields from one paint to the next, so each branch has
    // to set or clear what it must not inherit.
    AnnotationPainter& painter = painter_;
    if (state_.isAnnotating) {
        painter.strokes = state_.pendingStrokes;
        painter.currentPoints = state_.currentStrokePoints;
        painter.tool = state_.drawTool;
        painter.color = state_.drawColor;
    } else if (const auto annotation = state_.annotationAtCurrentPosition()) {
        painter.strokes = annotation->strokes;
        // Points left from the last drawing session would otherwise be painted over the saved
        // annotation.
        painter.currentPoints.clear();
    } else {
        return;
    }
    QPainter p(this);
    painter.paint(p, QSizeF(size()));
}

void AnnotationCanvas::mousePressEvent(QMouseEvent* event)
{
    // An ignored press goes on to the parent widget, and dragging_ stays false, so the moves that
    // follow do nothing.
    if (!state_.isAnnotating || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragging_ = true;
    // The canvas size goes along with the position because the canvas is resized with the picture.
    state_.onDrawPanStart(event->position(), QSizeF(size()));
}

void AnnotationCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !state_.isAnnotating)
        return;
    state_.onDrawPanUpdate(event->position(), QSizeF(size()));
}

void AnnotationCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a left-button drag does not end the stroke.
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    state_.onDrawPanEnd();
}

// ---- Toolbar ----------------------------------------------------------------------------

DrawingToolbar::DrawingToolbar(MainScreenState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("Outils de dessin"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(0);

    arrow_ = new IconButton(QStringLiteral("north_east"), QStringLiteral("Fl\u00e8che"), idleToolColor, 22, this);
    freehand_ = new IconButton(QStringLiteral("gesture"), QStringLiteral("Trac\u00e9 libre"), idleToolColor, 22, this);
    row->addWidget(arrow_);
    row->addSpacing(4);
    row->addWidget(freehand_);
    row->addSpacing(4);
    connect(arrow_, &QToolButton::clicked, this, [this] { state_.setDrawTool(QStringLiteral("arrow")); });
    connect(freehand_, &QToolButton::clicked, this, [this] { state_.setDrawTool(QStringLiteral("freehand")); });

    for (const ColorChoice& choice : colorChoices) {
        auto* dot = new ColorDot(choice.value, QString::fromUtf8(choice.name), this);
        row->addWidget(dot);
        dots_.append(dot);
        const quint32 value = choice.value;
        connect(dot, &QToolButton::clicked, this, [this, value] { state_.setDrawColor(value); });
    }

    row->addSpacing(4);
    duration_ = new QToolButton(this);
    duration_->setToolTip(QStringLiteral("Dur\u00e9e d'affichage du prochain trait"));
    duration_->setAccessibleName(duration_->toolTip());
    duration_->setIcon(icons::icon(QStringLiteral("timer"), QColor(Qt::white), 18));
    duration_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    duration_->setPopupMode(QToolButton::InstantPopup);
    duration_->setCursor(Qt::PointingHandCursor);
    duration_->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; border: none; padding: 4px; }"
                                            "QToolButton::menu-indicator { image: none; }"));
    durationMenu_ = new QMenu(duration_);
    // An action group is exclusive by default, so choosing one duration unchecks the one before.
    auto* group = new QActionGroup(durationMenu_);
    for (const DurationChoice& choice : durationChoices) {
        QAction* action = durationMenu_->addAction(QString::fromUtf8(choice.text));
        action->setCheckable(true);
        group->addAction(action);
        const std::optional<qint64> ms = choice.ms;
        // triggered fires when the user picks an action but not on setChecked, so refresh can move
        // the check mark without calling back into the state.
        connect(action, &QAction::triggered, this, [this, ms] { state_.setStrokeVisibleForMs(ms); });
    }
    duration_->setMenu(durationMenu_);
    row->addWidget(duration_);
    row->addSpacing(4);

    auto* undo = new IconButton(QStringLiteral("undo"), QStringLiteral("Annuler le dernier trait"), 0xFFFFFFFF, 22, this);
    auto* clear = new IconButton(QStringLiteral("delete"), QStringLiteral("Tout effacer"), 0xFFFFFFFF, 22, this);
    auto* cancel = new IconButton(QStringLiteral("close"), QStringLiteral("Annuler"), 0xFFFFFFFF, 22, this);
    auto* save = new IconButton(QStringLiteral("check_circle"), QStringLiteral("Enregistrer"), saveGreen, 22, this);
    for (IconButton* button : {undo, clear, cancel, save})
        row->addWidget(button);
    connect(undo, &QToolButton::clicked, this, [this] { state_.undoStroke(); });
    connect(clear, &QToolButton::clicked, this, [this] { state_.clearStrokes(); });
    connect(cancel, &QToolButton::clicked, this, [this] { state_.cancelAnnotating(); });
    connect(save, &QToolButton::clicked, this, [this] { state_.saveAnnotation(); });
    // Sets the duration text, the current dot and the checked menu entry, which the construction
    // above leaves unset.
    refresh();
}

void DrawingToolbar::refresh()
{
    // Any tool other than "arrow" is shown as freehand, so one of the two buttons is highlighted
    // whatever the value.
    const bool arrow = state_.drawTool == QLatin1String("arrow");
    arrow_->setIconName(QStringLiteral("north_east"), arrow ? selectedToolColor : idleToolColor);
    freehand_->setIconName(QStringLiteral("gesture"), arrow ? idleToolColor : selectedToolColor);
    // The cast holds because the constructor puts nothing but ColorDot objects into dots_, one for
    // each entry of colorChoices.
    for (qsizetype i = 0; i < dots_.size(); ++i)
        static_cast<ColorDot*>(dots_[i])->setCurrent(colorChoices[i].value == state_.drawColor);
    const auto& ms = state_.strokeVisibleForMs;
    // Rounded to whole seconds, so 3000 gives "3s" and 1500 gives "2s"; no value gives the
    // infinity sign.
    duration_->setText(ms ? QString::number(qRound64(double(*ms) / 1000.0)) + u's' : QStringLiteral("\u221e"));
    const QList<QAction*> actions = durationMenu_->actions();
    // Two empty optionals compare equal, so "Toujours" is checked when the strokes have no time
    // limit.
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(durationChoices[i].ms == ms);
    // The duration text can change the width the row needs.
    adjustSize();
}

// The widget's background is translucent, so the dark rounded panel behind the tools has to be
// painted here.
void DrawingToolbar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 24, 24);
    p.fillPath(path, QColor(0, 0, 0, 222));
}

// ---- Overlay ----------------------------------------------------------------------------

PictureOverlay::PictureOverlay(MainScreenState& state, QWidget* host) : QObject(host), state_(state), host_(host)
{
    canvas_ = new AnnotationCanvas(state, host);
    toolbar_ = new DrawingToolbar(state, host);
    marker_ = new IconButton(QStringLiteral("bookmark_add"), QStringLiteral("Marquer le d\u00e9but d'une s\u00e9quence"),
                             0xFFFFFFFF, 24, host);
    pen_ = new IconButton(QStringLiteral("edit"), QStringLiteral("Annoter l'image (fl\u00e8che, trac\u00e9)"), 0xFFFFFFFF, 24, host);
    styleRound(pen_, 0x8A000000);
    connect(marker_, &QToolButton::clicked, this, [this] { state_.toggleSequenceMarker(); });
    connect(pen_, &QToolButton::clicked, this, [this] { state_.startAnnotating(); });
    connect(&state_, &MainScreenState::changed, this, &PictureOverlay::refresh);
    // The host's resize and show events are seen through this filter, so the host needs no code
    // for the overlay.
    host_->installEventFilter(this);
    // Children added to a host that is already shown stay hidden until told otherwise.
    canvas_->show();
    marker_->show();
    // Decides whether the pen and the toolbar are visible and places everything for the first
    // time.
    refresh();
}

QRect PictureOverlay::pictureRect() const
{
    const QRect area = host_->rect();
    // Without a player, 16:9 is assumed; a ratio of zero or less makes the picture fill the whole
    // host.
    const double ratio = state_.videoController ? state_.videoController->aspectRatio() : 16.0 / 9.0;
    if (area.isEmpty() || ratio <= 0)
        return area;
    // Tries the full width first and falls back to the full height if that is too tall. At 16:9 in
    // a host of 1000 x 500, the height would be 562, so the picture becomes 888 x 500 and starts
    // at x = 56.
    QSize picture(area.width(), int(area.width() / ratio));
    if (picture.height() > area.height())
        picture = QSize(int(area.height() * ratio), area.height());
    return QRect(QPoint(area.left() + (area.width() - picture.width()) / 2, area.top() + (area.height() - picture.height()) / 2),
                 picture);
}

void PictureOverlay::refresh()
{
    // Comes first so that the overlay is connected to the current player before the rest is
    // updated.
    followPlayer();
    const bool open = state_.openSequenceStartMs.has_value();
    marker_->setIconName(open ? QStringLiteral("bookmark_added") : QStringLiteral("bookmark_add"),
                         open ? colors::background : 0xFFFFFFFF);
    marker_->setTip(open ? QStringLiteral("Marquer la fin de la s\u00e9quence") : QStringLiteral("Marquer le d\u00e9but d'une s\u00e9quence"));
    styleRound(marker_, open ? colors::amber : 0x8A000000);
    pen_->setVisible(!state_.isAnnotating);
    toolbar_->setVisible(state_.isAnnotating);
    canvas_->refresh();
    if (state_.isAnnotating)
        toolbar_->refresh();
    // Comes last because it skips a hidden toolbar and uses the toolbar's size hint, which depends
    // on the visibility and the duration text set above.
    layout();
}

void PictureOverlay::followPlayer()
{
    // The paused overlay follows the player's position, which moves without a state change.
    VideoPlayer* player = state_.videoController.get();
    // Returning for an unchanged player avoids a second connection, which would run the handler
    // twice for each change.
    if (player == player_.data())
        return;
    // player_ turns null by itself when the old player is destroyed, and its connections go with
    // it, so only a living player needs disconnecting.
    if (player_)
        disconnect(player_, nullptr, this, nullptr);
    player_ = player;
    if (player)
        connect(player, &VideoPlayer::valueChanged, this, [this] {
            // A new position may bring up a different annotation or none, and the aspect ratio may
            // have changed as well.
            canvas_->update();
            layout();
        });
}

void PictureOverlay::layout()
{
    const QRect picture = pictureRect();
    canvas_->setGeometry(picture);
    // The canvas is raised before the buttons; in the reverse order it would cover them and take
    // their clicks while drawing.
    canvas_->raise();
    marker_->move(picture.left() + 8, picture.top() + 8);
    // QRect::right() is the last pixel inside, hence the + 1 before the gap of 4. With the picture
    // at x = 0, the 40 px marker covers 8 to 47 and the pen starts at 52.
    pen_->move(marker_->geometry().right() + 1 + 4, picture.top() + 8);
    marker_->raise();
    pen_->raise();
    // isVisible is also false while the host is hidden, which is why the host's show event causes
    // another layout.
    if (toolbar_->isVisible()) {
        const QSize size = toolbar_->sizeHint();
        // bottom() is the last pixel too: for a picture from 0 to 499 and a toolbar 40 px high,
        // the top is 499 + 1 - 8 - 40 = 452.
        toolbar_->setGeometry(picture.left() + (picture.width() - size.width()) / 2, picture.bottom() + 1 - 8 - size.height(),
                              size.width(), size.height());
        toolbar_->raise();
    }
}

bool PictureOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only reacts to the event and does not consume it, so the host still handles it
    // afterwards.
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        layout();
    return QObject::eventFilter(watched, event);
}

} // namespace kelvoran

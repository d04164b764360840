/*
 * Shows one of two stacked pages, chosen by whether the state holds a camera controller: a start
 * page with the last error, or the live picture with recording controls over it. Button clicks
 * call the shared MainScreenState, and refresh reads that state back into the widgets. Nothing in
 * this class listens to the state, so refresh has to be called after a change. The controls on the
 * open page and the spinner have no layout, so placeOpenPage and placeSpinner set their positions
 * by hand.
 */
#include "video/camera_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "recording/video_prompt_widgets.h"
#include "ui/icon_button.h"
#include "ui/icon_label.h"
#include "ui/material_icons.h"
#include "ui/progress_spinner.h"
#include "video/video_player_view.h"

namespace kelvoran {

namespace {

constexpr quint32 kRecordRed = 0xFFD32F2F;
constexpr int kEdge = 8;
constexpr int kSpinnerSide = 18;
constexpr int kIconSide = 22;
// What the style puts between a push button's icon and its text.
constexpr int kIconTextGap = 4;
const QString startText = QStringLiteral("D\u00e9marrer la cam\u00e9ra");
const QString startingText = QStringLiteral("D\u00e9marrage...");

// The layout that receives the item through addItem takes ownership of it.
QSpacerItem* gap(int height)
{
    return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

} // namespace

// The state is held by reference and must outlive the panel. The call to refresh comes last
// because it touches widgets of both pages.
CameraPanel::CameraPanel(MainScreenState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("cameraPanel"));
    // A QWidget subclass paints no style sheet background without this attribute. The id selector
    // below keeps the black from spreading to the children.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#cameraPanel { background-color: black; }"));

    closedPage_ = new QWidget(this);
    {
        auto* column = new QVBoxLayout(closedPage_);
        column->setContentsMargins(0, 16, 0, 16);
        column->setSpacing(0);
        column->addStretch(1);
        column->addWidget(videoPrompt::icon(QStringLiteral("videocam"), closedPage_), 0, Qt::AlignHCenter);
        errorText_ = videoPrompt::dimText(QString(), closedPage_);
        errorText_->setObjectName(QStringLiteral("cameraErrorText"));
        errorText_->setTextFormat(Qt::PlainText);
        errorText_->setContentsMargins(24, 0, 24, 0);
        column->addWidget(errorText_);
        // 16 px under a message, 6 px when there is none.
        errorGap_ = new QWidget(closedPage_);
        // This adds to the fixed gap placed just before it: 6 + 10 = 16, and hiding this widget
        // leaves the 6.
        errorGap_->setFixedHeight(10);
        column->addItem(gap(6));
        column->addWidget(errorGap_);
        startButton_ = videoPrompt::filledButton(startText, QStringLiteral("videocam"), 18, colors::primary, closedPage_);
        startButton_->setObjectName(QStringLiteral("startCameraButton"));
        connect(startButton_, &QPushButton::clicked, this, [this] { state_.initCamera(); });
        column->addWidget(startButton_, 0, Qt::AlignHCenter);
        startSpinner_ = new ProgressSpinner(0xFFFFFFFF, startButton_);
        startSpinner_->setFixedSize(kSpinnerSide, kSpinnerSide);
        // The spinner lies over the button, so mouse events have to pass through it.
        startSpinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
        startSpinner_->hide();
        // The layout can resize the button while the panel keeps its size, for instance when the
        // text changes, and the centred icon then moves.
        startButton_->installEventFilter(this);
        column->addItem(gap(8));
        auto* without = videoPrompt::textButton(QStringLiteral("Continuer sans vid\u00e9o"), QString(), closedPage_);
        connect(without, &QPushButton::clicked, this, [this] { state_.toggleTimer(); });
        column->addWidget(without, 0, Qt::AlignHCenter);
        column->addStretch(1);
    }

    openPage_ = new QWidget(this);
    {
        recordButton_ = videoPrompt::filledButton(QStringLiteral("Enregistrer"), QStringLiteral("fiber_manual_record"), 18,
                                                  kRecordRed, openPage_);
        recordButton_->setObjectName(QStringLiteral("recordButton"));
        connect(recordButton_, &QPushButton::clicked, this, [this] { state_.startCameraRecording(); });

        pauseButton_ = new IconButton(QStringLiteral("pause_circle_outline"), QStringLiteral("Pause"), videoPrompt::kWhite70,
                                      80, openPage_);
        pauseButton_->setObjectName(QStringLiteral("recordingClockButton"));
        connect(pauseButton_, &QToolButton::clicked, this, [this] { state_.toggleTimer(); });

        badge_ = new QWidget(openPage_);
        badge_->setObjectName(QStringLiteral("recordingBadge"));
        badge_->setAttribute(Qt::WA_StyledBackground);
        badge_->setStyleSheet(QStringLiteral("#recordingBadge { background-color: %1; border-radius: 4px; }")
                                  .arg(AppTheme::cssColor(kRecordRed)));
        auto* badgeRow = new QHBoxLayout(badge_);
        badgeRow->setContentsMargins(8, 4, 10, 4);
        badgeRow->setSpacing(6);
        badgeRow->addWidget(new IconLabel(QStringLiteral("fiber_manual_record"), 0xFFFFFFFF, 14, badge_));
        badgeTime_ = new QLabel(badge_);
        badgeTime_->setObjectName(QStringLiteral("recordingTime"));
        badgeTime_->setFont(AppTheme::uiFont(14, QFont::Bold));
        badgeTime_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        badgeRow->addWidget(badgeTime_);

        stopButton_ = roundVideoButton(QStringLiteral("stop"), QStringLiteral("Arr\u00eater l'enregistrement"), 24, openPage_);
        stopButton_->setObjectName(QStringLiteral("stopRecordingButton"));
        connect(stopButton_, &QToolButton::clicked, this, [this] { state_.stopCameraRecordingAndHandoff(); });
    }
    refresh();
}

void CameraPanel::refresh()
{
    // A null controller is what marks the camera as closed; the error and the starting flag are
    // shown only in that case.
    CameraController* controller = state_.cameraController.get();
    const bool open = controller != nullptr;
    closedPage_->setVisible(!open);
    openPage_->setVisible(open);

    if (!open) {
        errorText_->setVisible(state_.cameraError.has_value());
        errorText_->setText(state_.cameraError.value_or(QString()));
        errorGap_->setVisible(state_.cameraError.has_value());
        const bool starting = state_.isCameraInitializing;
        startButton_->setEnabled(!starting);
        startButton_->setText(starting ? startingText : startText);
        startButton_->setAccessibleName(startButton_->text());
        // The spinner takes the icon's place; a blank icon keeps the room for it.
        if (starting) {
            QPixmap blank(kIconSide, kIconSide);
            blank.fill(Qt::transparent);
            startButton_->setIcon(QIcon(blank));
        } else {
            startButton_->setIcon(icons::icon(QStringLiteral("videocam"), Qt::white, kIconSide));
        }
        startSpinner_->setVisible(starting);
        placeSpinner();
    }

    // The QPointer clears itself when its controller is destroyed, so a new controller at the same
    // address still counts as different and gets its own preview. An unchanged controller keeps
    // its widget, so repeated refreshes do not rebuild the picture.
    if (previewOf_ != controller) {
        // preview_ is a QPointer too: it turns null with this delete, and if the widget is already
        // gone nothing is deleted.
        delete preview_;
        previewOf_ = controller;
        if (controller) {
            preview_ = controller->createPreview(openPage_);
            preview_->setAccessibleName(QStringLiteral("Aper\u00e7u de la cam\u00e9ra"));
            // A new child lands on top of its siblings and would cover the controls. It also stays
            // hidden until show() when the page is already visible.
            preview_->lower();
            preview_->show();
        }
    }
    if (open) {
        const bool recording = state_.isCameraRecording;
        recordButton_->setVisible(!recording);
        // Until the last recording is handed to the player, a new one would be released with it.
        recordButton_->setEnabled(!state_.cameraHandOffRunning());
        pauseButton_->setVisible(recording);
        badge_->setVisible(recording);
        stopButton_->setVisible(recording);
        if (recording) {
            if (state_.isClockRunning) {
                pauseButton_->setIconName(QStringLiteral("pause_circle_outline"), videoPrompt::kWhite70);
                pauseButton_->setTip(QStringLiteral("Pause"));
            } else {
                pauseButton_->setIconName(QStringLiteral("play_circle_outline"), videoPrompt::kWhite70);
                pauseButton_->setTip(QStringLiteral("Reprendre"));
            }
            // A recording whose position is not known is shown at zero.
            const qint64 position = state_.currentVideoPositionMs().value_or(0);
            badgeTime_->setText(state_.formatDuration(std::chrono::milliseconds(position)));
            badge_->setAccessibleName(QStringLiteral("Enregistrement ") + badgeTime_->text());
        }
        // Placing comes after the texts and the preview are set, because the badge's width follows
        // its time and a new preview has no geometry yet.
        placeOpenPage();
    }
}

bool CameraPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == startButton_ && event->type() == QEvent::Resize)
        placeSpinner();
    // The base class's answer is passed on, so the button still receives its resize event.
    return QWidget::eventFilter(watched, event);
}

void CameraPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pages take their new size first, since placeOpenPage measures openPage_ and placeSpinner
    // measures a button inside closedPage_.
    closedPage_->setGeometry(rect());
    openPage_->setGeometry(rect());
    placeOpenPage();
    placeSpinner();
}

void CameraPanel::placeOpenPage()
{
    const QSize area = openPage_->size();
    // The preview keeps the camera's aspect ratio, centred; the controls sit on the picture.
    QRect picture(QPoint(0, 0), area);
    if (CameraController* controller = state_.cameraController.get()) {
        // A ratio of zero or less falls back to 16:9, which also keeps the division below from
        // dividing by zero.
        const double ratio = controller->aspectRatio() > 0 ? controller->aspectRatio() : 16.0 / 9.0;
        // The full width is tried first, then the full height if that is too tall. At 16:9, an
        // area of 800 x 600 gives 800 x 450 with 75 px above; 800 x 300 would need 450, so it
        // becomes 533 x 300 with 133 px on the left.
        QSize size(area.width(), int(area.width() / ratio));
        if (size.height() > area.height())
            size = QSize(int(area.height() * ratio), area.height());
        picture = QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
    }
    if (preview_)
        preview_->setGeometry(picture);
    // Both buttons can share the centre because refresh shows one when recording and the other
    // when not.
    for (QWidget* centred : {static_cast<QWidget*>(recordButton_), static_cast<QWidget*>(pauseButton_)}) {
        const QSize hint = centred->sizeHint();
        centred->setGeometry(QRect(picture.center() - QPoint(hint.width() / 2, hint.height() / 2), hint));
        centred->raise();
    }
    // No layout sizes the badge inside the page, so it has to fit itself to its current text.
    badge_->adjustSize();
    badge_->move(picture.topLeft() + QPoint(kEdge, kEdge));
    badge_->raise();
    // QRect's bottomRight is the last pixel inside, hence the - 1. With the right edge at 799 and
    // a button 40 wide, x is 799 - 47 = 752; the button ends at 791 and leaves 8 px.
    stopButton_->move(picture.bottomRight() - QPoint(kEdge + stopButton_->width() - 1, kEdge + stopButton_->height() - 1));
    stopButton_->raise();
}

void CameraPanel::placeSpinner()
{
    // Where the button's icon sits: its content (icon, gap, text) is centred.
    const int textWidth = startButton_->fontMetrics().horizontalAdvance(startButton_->text());
    // With a button 200 wide and text of 110, the content is 22 + 4 + 110 = 136, the icon starts
    // at 32, and the 18 px spinner is centred in it at 34.
    const int content = kIconSide + kIconTextGap + textWidth;
    const int iconLeft = (startButton_->width() - content) / 2;
    startSpinner_->move(iconLeft + (kIconSide - kSpinnerSide) / 2, (startButton_->height() - kSpinnerSide) / 2);
}

} // namespace kelvoran

/*
 * Shows one page at a time out of a stack: the prompts for a source, a loading page, a clock
 * without video, or one of three players. The constructor builds the pages up front, and refresh()
 * then reads the shared match state, chooses the page and updates its texts and players. Buttons
 * only call the state and never switch pages, so whoever changes the state must see to it that
 * refresh() runs. The YouTube view is a guest, owned by its player, and is lent to its page and
 * taken back.
 */
#include "recording/video_area.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "core/capabilities.h"
#include "recording/main_screen_state.h"
#include "recording/video_prompt_widgets.h"
#include "ui/button_styles.h"
#include "ui/icon_label.h"
#include "ui/material_icons.h"
#include "ui/progress_spinner.h"
#include "video/camera_panel.h"
#include "video/picture_overlay.h"
#include "video/video_player_view.h"

namespace kelvoran {

using namespace videoPrompt;

// Keeps a reference to the state, which must outlive this widget. The pages are looked up by their
// VideoAreaContent value, so the order of the blocks below does not matter. What does matter is
// that the labels and the player view exist before the closing refresh(), which uses them without
// a null check.
VideoArea::VideoArea(MainScreenState& state, QWidget* parent) : QStackedWidget(parent), state_(state)
{
    // The style sheet below selects by this name, which keeps its rule off the child widgets; the
    // two must change together.
    setObjectName(QStringLiteral("VideoArea"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setStyleSheet(QStringLiteral("#VideoArea { background-color: black; }"));

    {
        // Added even without a camera, so the lookup in pages_ finds a page for this value. In
        // that case cameraPanel_ stays null, which refresh() and users of cameraPanel() have to
        // allow for.
        QWidget* page = addPage(VideoAreaContent::CameraPanel);
        // Without the camera capability the page is never shown and holds nothing.
        if (capabilities::cameraRecordingEnabled()) {
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(0, 0, 0, 0);
            cameraPanel_ = new CameraPanel(state_, page);
            layout->addWidget(cameraPanel_);
        }
    }
    {
        QWidget* page = addPage(VideoAreaContent::YoutubePlayer);
        page->setAccessibleName(QStringLiteral("Lecteur YouTube"));
        // Left empty and without a layout: showYoutubeView() puts the player's view in here and
        // placeYoutubeView() sets its geometry by hand.
        youtubeFrame_ = page;
    }
    {
        QWidget* page = addPage(VideoAreaContent::PlayerView);
        page->setAccessibleName(QStringLiteral("Vid\u00e9o du match"));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        playerView_ = new VideoPlayerView(state_, page);
        layout->addWidget(playerView_);
        // Drawings, the sequence marker and the pen lie over the picture, above the player's own
        // buttons; the strokes' canvas lets taps through except while the user draws.
        new PictureOverlay(state_, playerView_->pictureFrame());
    }

    {
        QWidget* page = addPage(VideoAreaContent::YoutubePrompt);
        QVBoxLayout* column = centredColumn(page);
        column->addWidget(icon(QStringLiteral("ondemand_video"), page));
        // Starts empty; refresh() fills it from the address field, as it does for the stream
        // prompt.
        youtubeText_ = dimText(QString(), page);
        column->addWidget(youtubeText_);
        auto* load = filledButton(QStringLiteral("Charger la vid\u00e9o YouTube"), QStringLiteral("play_arrow"), 16, colors::primary, page);
        connect(load, &QPushButton::clicked, this, [this] { state_.initYoutube(); });
        column->addWidget(load, 0, Qt::AlignHCenter);
        auto* without = textButton(QStringLiteral("Continuer sans vid\u00e9o"), QString(), page);
        connect(without, &QPushButton::clicked, this, [this] { state_.toggleTimer(); });
        column->addWidget(without, 0, Qt::AlignHCenter);
        finishColumn(column);
    }
    {
        QWidget* page = addPage(VideoAreaContent::Loading);
        QVBoxLayout* column = centredColumn(page);
        column->addWidget(new ProgressSpinner(colors::primary, page), 0, Qt::AlignHCenter);
        column->addWidget(dimText(QStringLiteral("Connexion en cours..."), page));
        finishColumn(column);
    }
    {
        QWidget* page = addPage(VideoAreaContent::ClockMode);
        QVBoxLayout* column = centredColumn(page);
        column->addWidget(icon(QStringLiteral("timer"), page));
        clockText_ = new QLabel(page);
        clockText_->setObjectName(QStringLiteral("clockModeClock"));
        clockText_->setAlignment(Qt::AlignCenter);
        clockText_->setStyleSheet(AppTheme::numberStyle(Qt::white, 40, 2).styleSheet() + QStringLiteral(" background: transparent;"));
        column->addWidget(clockText_);
        column->addWidget(dimText(QStringLiteral("Mode sans vid\u00e9o \u2014 chronom\u00e8tre actif"), page));
        auto* add = textButton(QStringLiteral("Ajouter une vid\u00e9o"), QStringLiteral("video_file"), page);
        connect(add, &QPushButton::clicked, this, [this] { state_.initVideo(); });
        column->addWidget(add, 0, Qt::AlignHCenter);
        finishColumn(column);
    }
    {
        QWidget* page = addPage(VideoAreaContent::StreamPrompt);
        QVBoxLayout* column = centredColumn(page);
        column->addWidget(icon(QStringLiteral("sensors"), page));
        streamText_ = dimText(QString(), page);
        column->addWidget(streamText_);
        auto* connectButton = filledButton(QStringLiteral("Se connecter au flux"), QStringLiteral("wifi"), 18, colors::primary, page);
        connect(connectButton, &QPushButton::clicked, this, [this] { state_.initVideo(); });
        column->addWidget(connectButton, 0, Qt::AlignHCenter);
        auto* without = textButton(QStringLiteral("Continuer sans vid\u00e9o"), QString(), page);
        connect(without, &QPushButton::clicked, this, [this] { state_.toggleTimer(); });
        column->addWidget(without, 0, Qt::AlignHCenter);
        finishColumn(column);
    }
    {
        QWidget* page = addPage(VideoAreaContent::FilePrompt);
        QVBoxLayout* column = centredColumn(page);
        auto* pick = filledButton(QStringLiteral("S\u00e9lectionner la vid\u00e9o (MP4)"), QStringLiteral("video_file"), 18, colors::primary, page);
        connect(pick, &QPushButton::clicked, this, [this] { state_.initVideo(); });
        column->addWidget(pick, 0, Qt::AlignHCenter);
        auto* without = textButton(QStringLiteral("Continuer sans vid\u00e9o"), QString(), page);
        connect(without, &QPushButton::clicked, this, [this] { state_.toggleTimer(); });
        column->addWidget(without, 0, Qt::AlignHCenter);
        finishColumn(column);
    }
    // Replaces the empty texts and selects the right page before the widget is first shown; until
    // now the first page added was the current one.
    refresh();
}

// Creates a black page and registers it both in the stack and in pages_. Call it once per value: a
// second call would replace the entry while the old page stayed in the stack.
QWidget* VideoArea::addPage(VideoAreaContent content)
{
    auto* page = new QWidget(this);
    // The enum's number makes the name unique, so a page of value 3 is "videoPage3" and its style
    // rule does not reach its children.
    page->setObjectName(QStringLiteral("videoPage%1").arg(static_cast<int>(content)));
    page->setStyleSheet(QStringLiteral("#%1 { background-color: black; }").arg(page->objectName()));
    // Makes the plain QWidget paint the background given by its style sheet.
    page->setAttribute(Qt::WA_StyledBackground);
    pages_.insert(content, page);
    addWidget(page);
    return page;
}

// Brings the whole area in line with the state and may be called as often as needed. The hidden
// prompts get their texts as well, so they are up to date when their page comes up.
void VideoArea::refresh()
{
    // The choice of page is left to videoAreaContent(), which gets plain flags instead of the
    // state itself. A file or stream player counts only once it is initialised; the pointer is
    // tested first, so having no player simply gives false.
    content_ = videoAreaContent({.cameraMode = state_.isCameraMode,
                                 .youtubeMode = state_.isYoutubeMode,
                                 .hasYoutubePlayer = state_.youtubeController != nullptr,
                                 .videoLoading = state_.isVideoLoading,
                                 .hasInitializedPlayer = state_.videoController && state_.videoController->isInitialized(),
                                 .clockRunning = state_.isClockRunning,
                                 .liveMode = state_.isLiveMode});
    youtubeText_->setText(youtubePromptText(state_.youtubeUrlField.text()));
    streamText_->setText(streamPromptText(state_.streamUrlField.text()));
    clockText_->setText(state_.formatDuration(state_.matchDuration));
    clockText_->setAccessibleName(clockText_->text());
    if (content_ == VideoAreaContent::PlayerView) {
        playerView_->setPlayer(state_.videoController.get());
        playerView_->setLiveStream(state_.isLiveMode);
        playerView_->refresh();
    } else if (!state_.videoController) {
        // The view was given a raw pointer, so it is told to let go once the state has no player.
        playerView_->setPlayer(nullptr);
    }
    if (cameraPanel_ && content_ == VideoAreaContent::CameraPanel)
        cameraPanel_->refresh();
    // For any page but the YouTube player this passes null, which takes the embedded view off its
    // page.
    showYoutubeView(content_ == VideoAreaContent::YoutubePlayer && state_.youtubeController ? state_.youtubeController->view()
                                                                                            : nullptr);
    // A new VideoAreaContent value needs its own addPage() in the constructor; without it the
    // lookup gives null and there is no page to switch to.
    setCurrentWidget(pages_.value(content_));
}

// This body runs before the base destructor deletes the child widgets, which is the last moment to
// detach the view. If the player has already deleted it, the QPointer is null and nothing happens.
VideoArea::~VideoArea()
{
    // The YouTube player deletes its own view; it must not go with this widget.
    if (youtubeView_)
        youtubeView_->setParent(nullptr);
}

// Swaps the embedded view; null just removes the current one. The QPointer clears itself when a
// view is deleted, so a new view at the same address is not mistaken for the old one.
void VideoArea::showYoutubeView(QWidget* view)
{
    if (youtubeView_ == view)
        return;
    // A view that has meanwhile been given another parent is left alone. It is hidden first
    // because a widget without a parent is a window of its own.
    if (youtubeView_ && youtubeView_->parentWidget() == youtubeFrame_) {
        youtubeView_->hide();
        youtubeView_->setParent(nullptr);
    }
    youtubeView_ = view;
    if (youtubeView_) {
        youtubeView_->setParent(youtubeFrame_);
        // Changing the parent hides a widget, so it has to be shown again.
        youtubeView_->show();
        placeYoutubeView();
    }
}

void VideoArea::resizeEvent(QResizeEvent* event)
{
    QStackedWidget::resizeEvent(event);
    placeYoutubeView();
}

// Fits the largest 16:9 rectangle into the page: full width first, then full height if that is too
// tall. A page of 800 x 600 gives 800 x 450 at y = 75. A page of 1000 x 500 would need a height of
// 562, so the height becomes 500, the width 888 and x = 56.
void VideoArea::placeYoutubeView()
{
    if (!youtubeView_)
        return;
    // The embedded player keeps 16:9, centred.
    const QSize area = youtubeFrame_->size();
    int w = area.width();
    int h = w * 9 / 16;
    if (h > area.height()) {
        h = area.height();
        w = h * 16 / 9;
    }
    youtubeView_->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
}

} // namespace kelvoran

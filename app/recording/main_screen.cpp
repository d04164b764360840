#include "recording/main_screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app_theme.h"
#include "recording/event_history_view.h"
#include "recording/idle_bottom_bar.h"
#include "recording/main_app_bar.h"
#include "recording/main_screen_state.h"
#include "recording/notice_banner.h"
#include "recording/rotate_prompt.h"
#include "recording/setup_screen.h"
#include "recording/team_panel.h"
#include "recording/video_area.h"
#include "ui/app_dialog.h"
#include "ui/card_list_view.h"
#include "ui/snackbar_host.h"
#include "video/video_timeline.h"

namespace kelvoran {

namespace {

QFrame* panelFrame(QWidget* panel, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("teamPanelFrame"));
    frame->setStyleSheet(QStringLiteral("#teamPanelFrame { background-color: %1; }").arg(AppTheme::cssColor(colors::card)));
    frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    panel->setParent(frame);
    layout->addWidget(panel);
    return frame;
}

// A field the user types in: it keeps its own keys, arrows included, and the focus a click gives it.
bool isTextField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
           || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// Keeps the video keys with the body, whatever the user clicked. Buttons, chips and scroll
// areas take the keyboard on a click and use the arrows, and a control that hides while it has
// the keyboard hands it to its neighbour: installed on the application, this sees every click,
// arrow key and hiding aimed at the screen before the control does.
class BodyKeys : public QObject {
public:
    BodyKeys(MainScreen* screen, QWidget* body) : QObject(screen), screen_(screen), body_(body)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // A widget gets the second press of a double click as a double-click event alone.
        const bool pressed = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if ((!pressed && type != QEvent::KeyPress && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::Hide) {
            // "Mi-temps" hides once pressed: its neighbour "Fin de match" would get the
            // keyboard, and the next Space would end the match. The body gets it instead.
            QWidget* focused = QApplication::focusWidget();
            if (focused && screen_->isVisible() && widget != screen_ && screen_->isAncestorOf(widget)
                && (focused == widget || widget->isAncestorOf(focused)))
                body_->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (!receivesInputFor(widget))
            return false;
        if (pressed) {
            // The clicked control has just taken the keyboard, if its policy says so: the body
            // takes it back, unless the click put it in a text field. Tab still reaches every
            // control for keyboard users.
            QWidget* focused = QApplication::focusWidget();
            if (focused != body_ && (!focused || screen_->isAncestorOf(focused)) && !isTextField(focused))
                body_->setFocus(Qt::MouseFocusReason);
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right)
            return false;
        // A text field moves its cursor, and a card list reached with Tab moves between its
        // cards' buttons (a click anywhere gives the keyboard back to the body first).
        if (isTextField(widget) || qobject_cast<CardListView*>(widget))
            return false;
        if (widget == screen_->window())
            body_->setFocus(Qt::OtherFocusReason);
        return screen_->state().handleVideoSeekKey(*key);
    }

private:
    // Whether input aimed at this widget is the screen's: the widget is in the shown screen, or
    // is its window while nothing holds the keyboard (the control that had it is gone), and no
    // dialog covers the window.
    [[nodiscard]] bool receivesInputFor(const QWidget* widget) const
    {
        if (!screen_->isVisible())
            return false;
        QWidget* top = screen_->window();
        if (widget != screen_ && !screen_->isAncestorOf(widget) && !(widget == top && !top->focusWidget()))
            return false;
        return AppDialog::topDialogOf(top) == nullptr;
    }

    MainScreen* screen_;
    QWidget* body_;
};

} // namespace

MainScreen::MainScreen(QWidget* parent) : QWidget(parent), state_(std::make_unique<MainScreenState>())
{
    setObjectName(QStringLiteral("MainScreen"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    appBar_ = new MainAppBar(*state_, this);
    layout->addWidget(appBar_);

    // The body holds the keyboard focus so that the video keys work on every page.
    body_ = new QStackedWidget(this);
    body_->setObjectName(QStringLiteral("MainScreenBody"));
    body_->setFocusPolicy(Qt::StrongFocus);
    body_->setAccessibleName(QStringLiteral("Kelvoran"));

    setupScroll_ = new QScrollArea(body_);
    setupScroll_->setFrameShape(QFrame::NoFrame);
    setupScroll_->setWidgetResizable(true);
    setupScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setupScroll_->setAccessibleName(QStringLiteral("Configuration du match"));
    setup_ = new SetupScreen(*state_, setupScroll_);
    setupScroll_->setWidget(setup_);
    setup_->setFocusReturn([this] { body_->setFocus(Qt::OtherFocusReason); });
    body_->addWidget(setupScroll_);

    columns_ = buildColumns();
    body_->addWidget(columns_);
    rotatePrompt_ = new RotatePrompt(body_);
    body_->addWidget(rotatePrompt_);
    layout->addWidget(body_, 1);

    bottomBar_ = new IdleBottomBar(*state_, this);
    layout->addWidget(bottomBar_);

    snackbars_ = new SnackbarHost(this);
    connect(state_.get(), &MainScreenState::snackbarRequested, snackbars_, &SnackbarHost::show);
    state_->attachView(this);
    connect(state_.get(), &MainScreenState::changed, this, &MainScreen::refresh);
    // The start-up's dialogs took the keyboard; the body gets it back for the video keys.
    connect(state_.get(), &MainScreenState::startupFinished, this, [this] {
        if (isVisible())
            body_->setFocus(Qt::OtherFocusReason);
    });
    refresh();
    new BodyKeys(this, body_);
    state_->initState();
}

MainScreen::~MainScreen()
{
    state_->dispose();
    // The widgets read the state: they go before it does.
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        delete child;
}

QWidget* MainScreen::buildColumns()
{
    auto* columns = new QWidget(body_);
    columns->setObjectName(QStringLiteral("liveColumns"));
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    homePanel_ = new TeamPanel(*state_, true);
    awayPanel_ = new TeamPanel(*state_, false);

    auto* centre = new QWidget(columns);
    centre->setObjectName(QStringLiteral("centreColumn"));
    centre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    banner_ = new NoticeBanner(*state_, centre);
    column->addWidget(banner_);
    videoArea_ = new VideoArea(*state_, centre);
    videoArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    column->addWidget(videoArea_, 3);

    auto* strip = new QScrollArea(centre);
    strip->setObjectName(QStringLiteral("lowerStrip"));
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setAccessibleName(QStringLiteral("Historique des actions"));
    strip->setStyleSheet(QStringLiteral("#lowerStrip, #lowerStripContent { background-color: %1; }")
                             .arg(AppTheme::cssColor(colors::background)));
    auto* stripContent = new QWidget();
    stripContent->setObjectName(QStringLiteral("lowerStripContent"));
    auto* stripColumn = new QVBoxLayout(stripContent);
    stripColumn->setContentsMargins(0, 0, 0, 0);
    stripColumn->setSpacing(0);
    timeline_ = new VideoTimeline(*state_, stripContent);
    stripColumn->addWidget(timeline_);
    history_ = new EventHistoryView(*state_, stripContent);
    stripColumn->addWidget(history_);
    stripColumn->addStretch(1);
    strip->setWidget(stripContent);
    column->addWidget(strip, 1);

    row->addWidget(panelFrame(homePanel_, columns), 2);
    row->addWidget(centre, 5);
    row->addWidget(panelFrame(awayPanel_, columns), 2);
    return columns;
}

int MainScreen::windowWidth() const
{
    return window()->width();
}

void MainScreen::refresh()
{
    const int width = windowWidth();
    shownWidth_ = width;
    const MainBody bodyKind = mainBody(state_->isMatchStarted, width);
    appBar_->refresh(width);
    bottomBar_->setVisible(!state_->isMatchStarted);
    switch (bodyKind) {
    case MainBody::Setup:
        setup_->refresh();
        body_->setCurrentWidget(setupScroll_);
        break;
    case MainBody::Columns:
        banner_->refresh();
        videoArea_->refresh();
        timeline_->refresh();
        homePanel_->refresh();
        awayPanel_->refresh();
        history_->refresh();
        body_->setCurrentWidget(columns_);
        break;
    case MainBody::RotatePrompt:
        body_->setCurrentWidget(rotatePrompt_);
        break;
    }
    // Sizes that changed (a longer history, a wider score) are laid out before the next paint
    // rather than after it, which would paint the screen again: each level's layout asks its
    // parent's in turn, so a few passes reach the window. A resize that this causes refreshes
    // again, without laying out from inside.
    if (!layingOut_) {
        layingOut_ = true;
        for (int level = 0; level < 4; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        history_->layoutNow();
        layingOut_ = false;
    }
    if (bodyKind != shownBody_) {
        shownBody_ = bodyKind;
        // A page change leaves the focus with the body, whatever had it on the old page.
        if (isVisible())
            body_->setFocus(Qt::OtherFocusReason);
    }
}

void MainScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (windowWidth() != shownWidth_)
        refresh();
}

void MainScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
    body_->setFocus(Qt::OtherFocusReason);
}

void MainScreen::keyPressEvent(QKeyEvent* event)
{
    // Keys that no control used reach here from the body.
    if (state_->handleVideoSeekKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

} // namespace kelvoran

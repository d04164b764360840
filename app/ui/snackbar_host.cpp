#include "ui/snackbar_host.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "app_theme.h"
#include "ui/navigator.h"

namespace kelvoran {

namespace {
constexpr int kMargin = 16;
constexpr int kMaxWidth = 640;
} // namespace

QColor SnackbarHost::defaultBackground()
{
    // The dark scheme's inverse surface: a light bar with dark text.
    return argb(0xFFF2F5FA);
}

SnackbarHost::SnackbarHost(QWidget* owner)
    : QFrame(owner), owner_(owner), label_(new QLabel(this)), actionButton_(new QPushButton(this)), timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("SnackbarHost"));
    setAccessibleName(QStringLiteral("Message"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 8, 12);
    label_->setWordWrap(true);
    label_->setFont(AppTheme::uiFont(14));
    layout->addWidget(label_, 1);
    actionButton_->setFlat(true);
    actionButton_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(actionButton_);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (current_ && !current_->persistent())
            dismissCurrent();
    });
    connect(actionButton_, &QPushButton::clicked, this, [this] {
        if (!current_)
            return;
        auto action = current_->action;
        dismissCurrent();
        if (action)
            action();
    });
    owner->installEventFilter(this);
    // Once moved onto a navigator the host is no longer the owner's child: it goes when the
    // owner goes, with whatever it was showing.
    connect(owner, &QObject::destroyed, this, [this] { delete this; });
    hide();
    followOwner();
}

void SnackbarHost::followOwner()
{
    if (!owner_)
        return;
    Navigator* navigator = Navigator::of(owner_);
    QWidget* surface = navigator ? static_cast<QWidget*>(navigator) : owner_.data();
    if (parentWidget() == surface)
        return;
    if (parentWidget() && parentWidget() != owner_)
        parentWidget()->removeEventFilter(this);
    if (navigator) {
        navigator->keepOnTop(this);
        navigator->installEventFilter(this);
    } else {
        setParent(surface);
    }
    // A change of parent hides the widget: the message shown goes on showing.
    if (current_) {
        place();
        QFrame::show();
        raise();
    }
}

QString SnackbarHost::currentText() const
{
    return current_ ? current_->text : QString();
}

void SnackbarHost::show(const SnackbarMessage& message)
{
    if (current_ && current_->persistent()) {
        queue_.append(message);
        return;
    }
    present(message);
}

void SnackbarHost::dismissCurrent()
{
    timer_->stop();
    current_.reset();
    hide();
    if (!queue_.isEmpty())
        present(queue_.takeFirst());
}

void SnackbarHost::present(const SnackbarMessage& message)
{
    current_ = message;
    const QColor background = message.background ? argb(*message.background) : defaultBackground();
    const QColor foreground = message.background ? QColor(Qt::white) : argb(0xFF12305C);
    setStyleSheet(QStringLiteral("#SnackbarHost { background-color: %1; border-radius: 6px; }"
                                 "#SnackbarHost QLabel { color: %2; background: transparent; }"
                                 "#SnackbarHost QPushButton { color: %3; background: transparent; border: none;"
                                 " font-weight: 600; padding: 6px 10px; }")
                      .arg(background.name(QColor::HexArgb), foreground.name(QColor::HexArgb),
                           message.background ? QStringLiteral("#FFFFFF") : argb(0xFF2E7DD7).name()));
    label_->setText(message.text);
    label_->setAlignment(message.centered ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    actionButton_->setText(message.actionLabel);
    actionButton_->setVisible(message.persistent());
    followOwner();
    place();
    QFrame::show();
    raise();
    if (!message.persistent())
        timer_->start(static_cast<int>(message.duration.count()));
    Q_EMIT messageShown(message.text);
}

void SnackbarHost::place()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    const int width = std::min(kMaxWidth, p->width() - 2 * kMargin);
    setFixedWidth(std::max(width, 120));
    adjustSize();
    move((p->width() - this->width()) / 2, p->height() - height() - kMargin);
}

bool SnackbarHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == owner_ && event->type() == QEvent::ParentChange)
        followOwner();
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

void SnackbarHost::mousePressEvent(QMouseEvent* event)
{
    // A swipe or click on the message closes it (persistent ones too).
    dismissCurrent();
    event->accept();
}

} // namespace kelvoran

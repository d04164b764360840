#include "ui/app_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

#include "app_theme.h"
#include "ui/button_styles.h"

namespace kelvoran {

namespace {

QList<QPointer<AppDialog>>& registry()
{
    static QList<QPointer<AppDialog>> dialogs;
    return dialogs;
}

bool isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// Installed once on the application: a key that would reach a widget beneath an open dialog
// is dropped, and focus that goes beneath (a page switch, a refresh) comes back to the dialog.
class KeyboardHold : public QObject {
public:
    static void ensureInstalled()
    {
        static QPointer<KeyboardHold> hold;
        if (hold || !qApp)
            return;
        hold = new KeyboardHold(qApp);
        qApp->installEventFilter(hold);
        QObject::connect(qApp, &QApplication::focusChanged, hold, [](QWidget*, QWidget* now) {
            if (!now)
                return;
            AppDialog* dialog = AppDialog::topDialogOf(now->window());
            if (dialog && !dialog->holds(now))
                dialog->takeFocus();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isKeyEvent(event->type()) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        AppDialog* dialog = AppDialog::topDialogOf(widget->window());
        if (!dialog || dialog->holds(widget))
            return false;
        // Only a widget that stole the focus gets keys here: the key is dropped rather than
        // guessed at, and the keyboard goes back to the dialog for the next one.
        if (event->type() == QEvent::KeyPress)
            dialog->takeFocus();
        return true;
    }

private:
    using QObject::QObject;
};

// A mouse press: its time stamp and where it landed on the screen.
struct Press {
    quint64 timestamp = 0;
    QPointF position;
};

// The last press the application received, whatever it was aimed at.
std::optional<Press>& lastPress()
{
    static std::optional<Press> press;
    return press;
}

// Per shown dialog, the last press before it showed: the one that opened it, as a rule.
QHash<const AppDialog*, Press>& pressesBeforeShow()
{
    static QHash<const AppDialog*, Press> presses;
    return presses;
}

// Whether a press is the second half of a double click whose first press came before the
// dialog showed: a double click on a shirt number opens the next dialog with its first click,
// and its second lands on whatever control of that dialog stands under the pointer.
bool continuesOpeningClick(const AppDialog* dialog, const QMouseEvent& press)
{
    const auto found = pressesBeforeShow().constFind(dialog);
    if (found == pressesBeforeShow().cend())
        return false;
    const qint64 gap = qint64(press.timestamp()) - qint64(found->timestamp);
    const QPointF moved = press.globalPosition() - found->position;
    return gap >= 0 && gap < QApplication::doubleClickInterval()
           && moved.manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

// Installed on the application beside the keyboard hold: such a press is dropped with the rest
// of its click, before any control of the dialog (button, chip, court) sees it.
class PressHold : public QObject {
public:
    static void ensureInstalled()
    {
        static QPointer<PressHold> hold;
        if (hold)
            return;
        hold = new PressHold(qApp);
        qApp->installEventFilter(hold);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseMove)
            return false;
        if (!watched->isWidgetType())
            return false;
        // A widget gets the second press of a double click as a double-click event alone.
        const bool pressed = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!pressed || (type == QEvent::MouseButtonDblClick && dropping_)) {
            if (!dropping_)
                return false;
            if (type == QEvent::MouseButtonRelease)
                dropping_ = false;
            return true;
        }
        auto* press = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        AppDialog* dialog = AppDialog::topDialogOf(widget->window());
        dropping_ = dialog && dialog->holds(widget) && continuesOpeningClick(dialog, *press);
        if (!dropping_)
            lastPress() = Press{quint64(press->timestamp()), press->globalPosition()};
        return dropping_;
    }

private:
    using QObject::QObject;
    bool dropping_ = false;
};

// The press hold from start-up, so that the press that opens the first dialog is seen too. The
// keyboard hold waits for the first dialog: it has nothing to hold before, and it would see
// every key of the run, even those a web page sends to its own objects while it is torn down.
void installPressHold()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    PressHold::ensureInstalled();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPressHold)

namespace {

// What ask() awaits: the dialog's end, whether it finished or was destroyed with its window.
// A flow awaiting the dialog's own signal would never resume after such a destruction, and
// would keep the match operation it holds for ever.
class DialogEnd : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void ended();
};

} // namespace

AppDialog::AppDialog(QWidget* parent, const QString& title)
    : QDialog(parent ? parent->window() : nullptr, Qt::Widget)
    , host_(parent ? parent->window() : nullptr)
    , card_(new QFrame(this))
    , title_(new QLabel(card_))
    , content_(new QVBoxLayout())
    , actions_(new QHBoxLayout())
{
    setObjectName(QStringLiteral("AppDialog"));
    // QDialog makes itself a window; this one is drawn inside the window it covers.
    setWindowFlags(Qt::Widget);
    setAttribute(Qt::WA_StyledBackground, false);
    // Placed by cover(), never by the dialog's own centring on its parent.
    setAttribute(Qt::WA_Moved);
    card_->setObjectName(QStringLiteral("AppDialogCard"));
    card_->setStyleSheet(QStringLiteral("#AppDialogCard { background-color: %1; border-radius: 20px; }").arg(AppTheme::cssColor(colors::card)));
    card_->setMaximumWidth(560);
    card_->setMinimumWidth(280);

    auto* cardLayout = new QVBoxLayout(card_);
    cardLayout->setContentsMargins(24, 24, 24, 16);
    cardLayout->setSpacing(16);
    title_->setFont(AppTheme::uiFont(20, QFont::Bold));
    title_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::text)));
    title_->setWordWrap(true);
    cardLayout->addWidget(title_);
    content_->setSpacing(12);
    cardLayout->addLayout(content_, 1);
    actions_->setSpacing(8);
    actions_->addStretch(1);
    cardLayout->addLayout(actions_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(card_, 0);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);

    title_->setTextFormat(Qt::PlainText);
    setTitle(title);
    if (host_)
        host_->installEventFilter(this);
    registry().append(this);
    KeyboardHold::ensureInstalled();
    installPressHold();
}

AppDialog::~AppDialog()
{
    pressesBeforeShow().remove(this);
    registry().removeAll(QPointer<AppDialog>(this));
    registry().removeAll(QPointer<AppDialog>());
}

void AppDialog::setTitle(const QString& title)
{
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    setWindowTitle(title);
    setAccessibleName(title);
}

QString AppDialog::title() const
{
    return title_->text();
}

void AppDialog::setMaxCardWidth(int width)
{
    card_->setMaximumWidth(width);
}

QLabel* AppDialog::addText(const QString& text)
{
    auto* label = new QLabel(text, card_);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(AppTheme::uiFont(15));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::text)));
    content_->addWidget(label);
    return label;
}

QString AppDialog::buttonStyleSheet(ButtonStyle style, quint32 color)
{
    // Dialog buttons are roomier and semi-bold beside those of the screens.
    constexpr buttonStyles::Shape roomy{.paddingY = 10, .paddingX = 20, .weight = 600};
    switch (style) {
    case ButtonStyle::Filled:
        return buttonStyles::filled(color, 0xFFFFFFFF, roomy);
    case ButtonStyle::Outlined:
        return buttonStyles::outlined(color, color, roomy);
    case ButtonStyle::Text:
        break;
    }
    return buttonStyles::text(color, {.paddingY = 10, .paddingX = 14, .weight = 600});
}

QPushButton* AppDialog::addButton(const QString& text, const QVariant& value, ButtonStyle style, std::optional<quint32> color)
{
    auto* button = new QPushButton(text, card_);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    button->setStyleSheet(buttonStyleSheet(style, color.value_or(colors::primary)));
    button->setAutoDefault(false);
    actions_->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, value] { finish(value); });
    return button;
}

void AppDialog::finish(const QVariant& value)
{
    answer_ = value;
    done(value.isValid() ? QDialog::Accepted : QDialog::Rejected);
}

QCoro::Task<QVariant> AppDialog::ask(AppDialog* dialog)
{
    QPointer<AppDialog> guard(dialog);
    DialogEnd end;
    QObject::connect(dialog, &QDialog::finished, &end, &DialogEnd::ended);
    QObject::connect(dialog, &QObject::destroyed, &end, &DialogEnd::ended);
    dialog->open();
    co_await qCoro(&end, &DialogEnd::ended);
    QVariant answer;
    if (guard) {
        answer = guard->answer();
        guard->hide();
        // Deleting a child of the window repaints the window over the child's geometry, which
        // for a dialog is all of it: done later, that would paint the screen a second time
        // after the change this answer makes. An empty geometry leaves nothing to repaint.
        // Taking it out of the window instead re-resolves the style of every widget in it.
        // The flow may still read the dialog until it is deleted.
        if (guard->host_)
            guard->host_->removeEventFilter(guard);
        guard->setGeometry(QRect());
        guard->deleteLater();
    }
    co_return answer;
}

QList<AppDialog*> AppDialog::openDialogs()
{
    QList<AppDialog*> open;
    for (const auto& dialog : registry()) {
        if (dialog && dialog->isVisible())
            open.append(dialog);
    }
    return open;
}

AppDialog* AppDialog::topDialog()
{
    const auto open = openDialogs();
    return open.isEmpty() ? nullptr : open.last();
}

void AppDialog::tapOutside()
{
    if (dismissible_)
        finish(QVariant());
}

AppDialog* AppDialog::topDialogOf(const QWidget* window)
{
    const auto& dialogs = registry();
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        AppDialog* dialog = *it;
        if (dialog && dialog->isVisible() && dialog->host_ == window)
            return dialog;
    }
    return nullptr;
}

bool AppDialog::holds(const QWidget* widget) const
{
    return widget == this || isAncestorOf(widget);
}

void AppDialog::mousePressEvent(QMouseEvent* event)
{
    // The second press of a double click that opened the dialog lands on its barrier.
    const bool openingTap = shownFor_.isValid() && shownFor_.elapsed() < QApplication::doubleClickInterval();
    if (!card_->geometry().contains(event->position().toPoint()) && !openingTap)
        tapOutside();
    event->accept();
}

void AppDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (dismissible_)
            finish(QVariant());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AppDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0x8A));
}

void AppDialog::cover()
{
    if (host_)
        setGeometry(host_->rect());
    raise();
}

bool AppDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host_ && event->type() == QEvent::Resize)
        cover();
    return QDialog::eventFilter(watched, event);
}

void AppDialog::showEvent(QShowEvent* event)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && !holds(focused) && focused->window() == window())
        focusBefore_ = focused;
    QDialog::showEvent(event);
    cover();
    shownFor_.start();
    if (lastPress())
        pressesBeforeShow().insert(this, *lastPress());
    takeFocus();
}

void AppDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    pressesBeforeShow().remove(this);
    // The keyboard goes back where it was, unless another dialog of the window holds it now.
    AppDialog* above = topDialogOf(host_);
    if (above)
        above->takeFocus();
    else if (focusBefore_ && focusBefore_->isVisible())
        focusBefore_->setFocus(Qt::OtherFocusReason);
    else if (QWidget* focused = QApplication::focusWidget(); focused && holds(focused))
        // What had the keyboard is gone (a rebuilt button): the window gets it, and its screen
        // takes it from there, rather than a hidden control of this dialog keeping it.
        focused->clearFocus();
}

void AppDialog::takeFocus()
{
    QWidget* focused = focusWidget();
    if (focused && focused != this && holds(focused) && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool AppDialog::focusNextPrevChild(bool next)
{
    // The dialog is a widget inside the window, so the window's focus chain runs through the
    // screen beneath: Tab goes round the dialog's own controls instead.
    QList<QWidget*> chain;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->isVisibleTo(this) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            chain.append(widget);
    }
    if (chain.isEmpty()) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    // findChildren is in creation order; the focus chain of the children keeps the tab order.
    QList<QWidget*> ordered;
    QWidget* start = chain.first();
    QWidget* walker = start;
    do {
        if (chain.contains(walker) && !ordered.contains(walker))
            ordered.append(walker);
        walker = walker->nextInFocusChain();
    } while (walker && walker != start && ordered.size() < chain.size());
    for (QWidget* widget : chain) {
        if (!ordered.contains(widget))
            ordered.append(widget);
    }
    const qsizetype at = ordered.indexOf(QApplication::focusWidget());
    qsizetype to = 0;
    if (at < 0)
        to = next ? 0 : ordered.size() - 1;
    else
        to = (at + (next ? 1 : -1) + ordered.size()) % ordered.size();
    ordered.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool AppDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // The application style gives dialogs the card colour as their background; this one is
    // a see-through barrier over the screen, painted by paintEvent alone.
    if (event->type() == QEvent::Polish) {
        setAttribute(Qt::WA_StyledBackground, false);
        setAutoFillBackground(false);
    }
    return handled;
}

} // namespace kelvoran

#include "app_dialog.moc"

#include "ui/app_dialog.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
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

    setTitle(title);
    if (host_)
        host_->installEventFilter(this);
    registry().append(this);
}

AppDialog::~AppDialog()
{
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
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    QVariant answer;
    if (guard) {
        answer = guard->answer();
        guard->hide();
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

void AppDialog::mousePressEvent(QMouseEvent* event)
{
    if (!card_->geometry().contains(event->position().toPoint()))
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
    QDialog::showEvent(event);
    cover();
    setFocus();
}

} // namespace kelvoran

/*
 * Keeps an ordered list of pages beside a stacked layout: the list decides which page is on top,
 * the layout shows it. push is a coroutine that shows its page and then sleeps on pagePopped. pop
 * goes through remove, which takes the page out of both, shows the one now last and emits that
 * signal with the result. Changes of page end in raising the kept widgets again, since showing a
 * page covers them.
 */
#include "ui/navigator.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

#include <QCoro/QCoroSignal>

namespace kelvoran {

Navigator::Navigator(QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this))
{
    stack_->setContentsMargins(0, 0, 0, 0);
}

Navigator* Navigator::of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(w))
            return nav;
    }
    return nullptr;
}

void Navigator::setRoot(QWidget* page)
{
    pages_.append(page);
    stack_->addWidget(page);
    showPage(page);
}

void Navigator::pushReplacement(QWidget* page, int fadeMs)
{
    // The old page leaves the list at once, so the depth stays the same, but it remains in the
    // layout until the fade ends.
    QPointer<QWidget> old = pages_.isEmpty() ? nullptr : pages_.takeLast().data();
    pages_.append(page);
    transitioning_ = true;
    // StackAll keeps the old page visible beneath the new one as it fades in; StackOne, restored
    // at the end, shows only the current page.
    stack_->setStackingMode(QStackedLayout::StackAll);
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    page->raise();
    raiseKeptOnTop();

    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0);
    page->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(fadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Either page may be destroyed during the fade, so both are held by QPointer and checked here.
    connect(fade, &QPropertyAnimation::finished, this, [this, page = QPointer<QWidget>(page), old] {
        if (page)
            page->setGraphicsEffect(nullptr);
        if (old) {
            stack_->removeWidget(old);
            old->deleteLater();
        }
        stack_->setStackingMode(QStackedLayout::StackOne);
        if (page)
            showPage(page);
        transitioning_ = false;
        Q_EMIT transitionFinished();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<QVariant> Navigator::push(QWidget* page)
{
    QPointer<Navigator> self(this);
    QPointer<QWidget> target(page);
    pages_.append(page);
    stack_->addWidget(page);
    showPage(page);
    page->setFocus();
    // A pop wakes every waiting push, so one whose page was not the one popped goes back to
    // waiting.
    while (self) {
        auto [popped, result] = co_await qCoro(this, &Navigator::pagePopped);
        if (popped == target.data() || !target)
            co_return result;
    }
    co_return QVariant();
}

void Navigator::pop(const QVariant& result)
{
    if (pages_.size() <= 1)
        return;
    remove(pages_.last(), result);
}

void Navigator::remove(QWidget* page, const QVariant& result)
{
    const qsizetype index = pages_.indexOf(page);
    if (index < 0 || pages_.size() <= 1)
        return;
    // The page leaves the list first, so that last() is the page to show: removing C from A, B, C
    // shows B, removing B shows C again.
    pages_.removeAt(index);
    stack_->removeWidget(page);
    if (!pages_.isEmpty() && pages_.last())
        showPage(pages_.last());
    page->hide();
    // Deferred deletion keeps the page valid while directly connected receivers of pagePopped
    // compare its pointer.
    page->deleteLater();
    Q_EMIT pagePopped(page, result);
}

void Navigator::keepOnTop(QWidget* widget)
{
    if (!widget)
        return;
    if (widget->parentWidget() != this)
        widget->setParent(this);
    // Widgets destroyed elsewhere leave null entries, dropped here.
    keptOnTop_.removeAll(nullptr);
    if (!keptOnTop_.contains(widget))
        keptOnTop_.append(widget);
    widget->raise();
}

void Navigator::showPage(QWidget* page)
{
    stack_->setCurrentWidget(page);
    raiseKeptOnTop();
}

void Navigator::raiseKeptOnTop()
{
    // The stack raises the page it shows, over these widgets too.
    for (const QPointer<QWidget>& widget : std::as_const(keptOnTop_)) {
        if (widget && widget->parentWidget() == this)
            widget->raise();
    }
}

QWidget* Navigator::top() const
{
    return pages_.isEmpty() ? nullptr : pages_.last().data();
}

int Navigator::depth() const
{
    return static_cast<int>(pages_.size());
}

} // namespace kelvoran

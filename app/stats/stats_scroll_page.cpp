/*
 * Shows a scrolling page whose column is thrown away and filled again through the subclass's
 * fillContent at each refresh. The page keeps a reference to the event list it is given, so that
 * list must outlive it. The constructor draws no content; the subclass calls refresh once its own
 * members are ready.
 */
#include "stats/stats_scroll_page.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app_theme.h"
#include "stats/stats_page.h"

namespace kelvoran {

StatsScrollPage::StatsScrollPage(const QString& title, const QList<MatchEvent>& events, QWidget* parent)
    : QWidget(parent), scroll_(new QScrollArea(this)), followed_(events)
{
    setAutoFillBackground(true);
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(statsPage::titleBar(this, title));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAccessibleName(title);
    layout->addWidget(scroll_, 1);
}

void StatsScrollPage::refresh()
{
    const int position = scroll_->verticalScrollBar()->value();
    drawnFrom_ = followed_;
    // takeWidget gives up ownership, so the old column must be deleted here or it would leak.
    if (QWidget* old = scroll_->takeWidget())
        old->deleteLater();
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("StatsPageContent"));
    content->setStyleSheet(QStringLiteral("#StatsPageContent { background-color: %1; }").arg(AppTheme::cssColor(colors::background)));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(6);
    fillContent(column);
    scroll_->setWidget(content);
    scroll_->verticalScrollBar()->setValue(position);
}

void StatsScrollPage::refreshIfChanged()
{
    if (followed_ != drawnFrom_)
        refresh();
}

void StatsScrollPage::select(const std::function<void()>& change)
{
    change();
    // With this as the context object, the pending rebuild is dropped if the page is destroyed
    // first.
    QTimer::singleShot(0, this, &StatsScrollPage::refresh);
}

} // namespace kelvoran

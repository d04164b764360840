#include "recording/event_history_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "recording/main_screen_state.h"

namespace kelvoran {

EventHistoryView::EventHistoryView(MainScreenState& state, QWidget* parent)
    : QWidget(parent), state_(state), label_(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    label_->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_);
    refresh();
}

void EventHistoryView::refresh()
{
    label_->setText(QString::number(state_.database.size()));
}

} // namespace kelvoran

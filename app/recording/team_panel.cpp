#include "recording/team_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "recording/main_screen_state.h"

namespace kelvoran {

TeamPanel::TeamPanel(MainScreenState& state, bool isHome, QWidget* parent)
    : QWidget(parent), state_(state), isHome_(isHome), label_(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    layout->addWidget(label_);
    refresh();
}

void TeamPanel::refresh()
{
    label_->setText(isHome_ ? state_.homeTeamName() : state_.awayTeamName());
}

} // namespace kelvoran

#include "recording/main_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "ui/snackbar_host.h"

namespace kelvoran {

MainScreen::MainScreen(QWidget* parent)
    : QWidget(parent), state_(std::make_unique<MainScreenState>()), body_(new QLabel(this))
{
    setObjectName(QStringLiteral("MainScreen"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    body_->setAlignment(Qt::AlignCenter);
    body_->setFont(AppTheme::uiFont(22, QFont::Bold));
    layout->addWidget(body_);
    snackbars_ = new SnackbarHost(this);
    connect(state_.get(), &MainScreenState::snackbarRequested, snackbars_, &SnackbarHost::show);
    state_->attachView(this);
    connect(state_.get(), &MainScreenState::changed, this, &MainScreen::refresh);
    refresh();
    state_->initState();
}

MainScreen::~MainScreen()
{
    state_->dispose();
}

void MainScreen::refresh()
{
    body_->setText(QStringLiteral("Nouveau match"));
}

} // namespace kelvoran

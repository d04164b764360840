/*
 * Stacks a row with the library and import buttons above the wide launch button, and hands every
 * click to the main screen state. The bar keeps no match data of its own. Import is the one action
 * with a follow-up: a coroutine waits for its result and then opens the library.
 */
#include "recording/idle_bottom_bar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "ui/button_styles.h"
#include "ui/icon_button.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

constexpr quint32 kLinkBlue = 0xFF5AA0E8;

// A received match goes to the library; the library is then shown so the user sees it.
QCoro::Task<> importThenShowLibrary(QPointer<MainScreenState> state)
{
    // The pointer is read without a test here because a QCoro task starts running at once, inside
    // the click that created it from a live reference.
    const bool imported = co_await state->importMatch();
    // The state may have been destroyed while the import was awaited, which turns the QPointer
    // null, so it is tested before mounted() is called on it. An import that reports false leaves
    // the user where they were.
    if (imported && state && state->mounted())
        co_await state->openSavedMatches();
}

} // namespace

// The state is held by reference and must outlive the bar, since the click handlers use it long
// after construction.
IdleBottomBar::IdleBottomBar(MainScreenState& state, QWidget* parent) : QFrame(parent), state_(state)
{
    setObjectName(QStringLiteral("IdleBottomBar"));
    setStyleSheet(QStringLiteral("#IdleBottomBar { background-color: %1; }").arg(AppTheme::cssColor(colors::background)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(12);

    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    auto* library = new QPushButton(QStringLiteral("Mes matchs"), this);
    library->setIcon(icons::icon(QStringLiteral("folder"), argb(kLinkBlue), 22));
    library->setIconSize(QSize(22, 22));
    library->setFont(AppTheme::uiFont(16, QFont::DemiBold));
    library->setStyleSheet(buttonStyles::outlined(kLinkBlue, colors::field, {.radius = 14, .minHeight = 48}));
    library->setCursor(Qt::PointingHandCursor);
    library->setAutoDefault(false);
    library->setAccessibleName(library->text());
    connect(library, &QPushButton::clicked, this, [this] { state_.openSavedMatches(); });
    // The stretch gives the library button all the width the import box leaves.
    row->addWidget(library, 1);

    // The frame draws the border around the icon button; its fixed 48 px matches the minimum
    // height of the library button beside it, so the two line up.
    auto* importBox = new QFrame(this);
    importBox->setObjectName(QStringLiteral("importBox"));
    importBox->setFixedHeight(48);
    importBox->setStyleSheet(QStringLiteral("#importBox { border: 1px solid %1; border-radius: 14px; }")
                                 .arg(AppTheme::cssColor(colors::field)));
    auto* importLayout = new QHBoxLayout(importBox);
    importLayout->setContentsMargins(2, 0, 2, 0);
    auto* import = new IconButton(QStringLiteral("download"), QStringLiteral("Importer un match re\u00e7u"), kLinkBlue, 24, importBox);
    import->setObjectName(QStringLiteral("importMatchButton"));
    // The returned task is dropped on purpose: the coroutine runs on without it and owns its
    // QPointer copy, so it does not depend on this bar after the first wait.
    connect(import, &QToolButton::clicked, this, [this] { importThenShowLibrary(QPointer<MainScreenState>(&state_)); });
    importLayout->addWidget(import);
    row->addWidget(importBox);
    layout->addLayout(row);

    launch_ = new QPushButton(QStringLiteral("Lancer le match"), this);
    launch_->setIcon(icons::icon(QStringLiteral("play_arrow"), Qt::white, 26));
    launch_->setIconSize(QSize(26, 26));
    launch_->setFont(AppTheme::uiFont(18, QFont::Bold));
    launch_->setStyleSheet(buttonStyles::filled(colors::homeGreen, 0xFFFFFFFF, {.radius = 14, .minHeight = 58}));
    launch_->setCursor(Qt::PointingHandCursor);
    launch_->setAutoDefault(false);
    launch_->setAccessibleName(launch_->text());
    connect(launch_, &QPushButton::clicked, this, [this] { state_.launchMatch(); });
    layout->addWidget(launch_);
}

} // namespace kelvoran

/*
 * Shows the state's videoNotice as an amber strip and hides itself when there is none. The close
 * button does not hide the banner directly: it clears the notice in the shared state and calls
 * rebuild, and the banner follows when refresh reads the state again. The state is held by
 * reference, so it must outlive the banner.
 */
#include "recording/notice_banner.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "ui/icon_button.h"
#include "ui/icon_label.h"
#include "ui/material_icons.h"

namespace kelvoran {

NoticeBanner::NoticeBanner(MainScreenState& state, QWidget* parent)
    : QFrame(parent), state_(state), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("NoticeBanner"));
    // Amber at 16 % opacity.
    setStyleSheet(QStringLiteral("#NoticeBanner { background-color: rgba(255,193,7,41); }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 4, 6);
    layout->setSpacing(10);
    auto* warning = new IconLabel(QStringLiteral("warning_amber"), colors::amber, 20, this);
    layout->addWidget(warning);
    text_->setWordWrap(true);
    text_->setFont(AppTheme::uiFont(12.5));
    text_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::text)));
    layout->addWidget(text_, 1);
    close_ = new IconButton(QStringLiteral("close"), QStringLiteral("Masquer"), colors::text, 18, this);
    connect(close_, &QToolButton::clicked, this, [this] {
        state_.videoNotice.reset();
        state_.rebuild();
    });
    layout->addWidget(close_);
    refresh();
}

void NoticeBanner::refresh()
{
    // Without a notice the text is emptied as well, so neither the label nor its accessible name
    // keeps an old warning.
    setVisible(state_.videoNotice.has_value());
    text_->setText(state_.videoNotice.value_or(QString()));
    text_->setAccessibleName(text_->text());
}

} // namespace kelvoran

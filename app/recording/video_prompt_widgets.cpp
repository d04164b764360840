/*
 * Builds the labels, buttons and column that the video prompts share, so that they look alike.
 * Each widget is created under the parent passed in, which then owns it; adding it to a layout and
 * connecting its clicks is left to the caller.
 */
#include "recording/video_prompt_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/button_styles.h"
#include "ui/icon_label.h"
#include "ui/material_icons.h"

namespace kelvoran::videoPrompt {

// The alpha of kWhite70 is 0xB3, or 179 of 255, which gives about 70 % white.
QLabel* icon(const QString& iconName, QWidget* parent)
{
    return new IconLabel(iconName, kWhite70, 50, parent);
}

QLabel* dimText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(AppTheme::uiFont(14));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(kWhite70)));
    return label;
}

QPushButton* filledButton(const QString& text, const QString& iconName, int textSize, quint32 background, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setIcon(icons::icon(iconName, Qt::white, 22));
    button->setIconSize(QSize(22, 22));
    button->setFont(AppTheme::uiFont(textSize, QFont::DemiBold));
    // The radius is half the minimum height, which makes the ends round.
    button->setStyleSheet(buttonStyles::filled(background, 0xFFFFFFFF, {.radius = 22, .minHeight = 44}));
    button->setCursor(Qt::PointingHandCursor);
    // Inside a dialog, an auto-default button could be pressed by the Enter key.
    button->setAutoDefault(false);
    button->setAccessibleName(text);
    return button;
}

QPushButton* textButton(const QString& text, const QString& iconName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // An empty name means a button without an icon.
    if (!iconName.isEmpty()) {
        button->setIcon(icons::icon(iconName, argb(kWhite70), 20));
        button->setIconSize(QSize(20, 20));
    }
    button->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    button->setStyleSheet(buttonStyles::text(kWhite70));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setAccessibleName(text);
    return button;
}

// The stretch added here takes up half of the free height, and finishColumn() adds the other half.
QVBoxLayout* centredColumn(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addStretch(1);
    return layout;
}

void finishColumn(QVBoxLayout* layout)
{
    // Call it once, after the last widget: both stretches have weight 1, so the content between
    // them ends up in the middle.
    layout->addStretch(1);
}

} // namespace kelvoran::videoPrompt

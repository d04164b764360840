/*
 * Shows a list of tutorial steps in one set of widgets that is built once and refilled for each
 * step. Every move, from the constructor or from a button, goes through setStepIndex(), which
 * keeps the index in range and updates counter, icon, texts and buttons together. Closing passes
 * an empty QVariant to finish() whether the tour was skipped or completed, so the answer does not
 * tell the two apart.
 */
#include "recording/tutorial_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "recording/tutorial_steps.h"
#include "ui/button_styles.h"
#include "ui/dialog_card.h"
#include "ui/icon_label.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

constexpr quint32 kLinkBlue = 0xFF5AA0E8;
constexpr int kContentWidth = 380;

QLabel* styledLabel(QWidget* parent, double size, QFont::Weight weight, quint32 color)
{
    auto* label = new QLabel(parent);
    label->setFont(AppTheme::uiFont(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(color)));
    return label;
}

} // namespace

TutorialDialog::TutorialDialog(QWidget* parent) : AppDialog(parent, QStringLiteral("Tutoriel"))
{
    setObjectName(QStringLiteral("TutorialDialog"));
    setDialogCardColor(this, colors::field);
    // The card's first line is the step counter and "Passer"; the name stays for screen readers.
    titleLabel()->hide();

    auto* header = new QHBoxLayout();
    position_ = styledLabel(card(), 13, QFont::Normal, colors::secondaryText);
    header->addWidget(position_);
    header->addStretch(1);
    skip_ = new QPushButton(QStringLiteral("Passer"), card());
    skip_->setCursor(Qt::PointingHandCursor);
    skip_->setAutoDefault(false);
    skip_->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    skip_->setStyleSheet(buttonStyleSheet(ButtonStyle::Text, colors::secondaryText));
    header->addWidget(skip_);
    contentLayout()->addLayout(header);

    auto* column = new QWidget(card());
    // With a fixed width and wrapped labels, a longer step makes the column taller but never
    // wider.
    column->setFixedWidth(kContentWidth);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 4, 0, 4);
    columnLayout->setSpacing(12);
    icon_ = new IconLabel(QStringLiteral("sports_handball"), colors::amber, 44, column);
    columnLayout->addWidget(icon_);
    stepTitle_ = styledLabel(column, 18, QFont::Bold, colors::text);
    stepTitle_->setAlignment(Qt::AlignCenter);
    stepTitle_->setWordWrap(true);
    columnLayout->addWidget(stepTitle_);
    text_ = styledLabel(column, 14, QFont::Normal, colors::secondaryText);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    // Set explicitly so that Qt does not have to guess the format from each text.
    text_->setTextFormat(Qt::RichText);
    columnLayout->addWidget(text_);
    contentLayout()->addWidget(column, 0, Qt::AlignHCenter);

    previous_ = new QPushButton(QStringLiteral("Pr\u00e9c\u00e9dent"), card());
    previous_->setCursor(Qt::PointingHandCursor);
    previous_->setAutoDefault(false);
    previous_->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    previous_->setStyleSheet(buttonStyleSheet(ButtonStyle::Text, kLinkBlue));
    actionsLayout()->addWidget(previous_);
    // Created without a caption, because setStepIndex() chooses it for each step.
    next_ = new QPushButton(card());
    next_->setCursor(Qt::PointingHandCursor);
    next_->setAutoDefault(false);
    next_->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    next_->setStyleSheet(buttonStyles::filled(colors::amber, colors::background, {.paddingY = 10, .paddingX = 20, .weight = 600}));
    actionsLayout()->addWidget(next_);

    connect(skip_, &QPushButton::clicked, this, [this] { finish(QVariant()); });
    connect(previous_, &QPushButton::clicked, this, [this] { setStepIndex(stepIndex_ - 1); });
    connect(next_, &QPushButton::clicked, this, &TutorialDialog::forward);
    // Fills the empty labels, so it has to follow the creation of all the widgets.
    setStepIndex(0);
}

void TutorialDialog::setStepIndex(int index)
{
    const QList<TutorialStep>& steps = tutorialSteps();
    // Out-of-range indexes land on the nearest step: with five steps, 7 becomes 4 and -1 becomes
    // 0. The list must hold at least one step, as std::clamp needs an upper bound no lower than
    // the lower one.
    stepIndex_ = std::clamp(index, 0, int(steps.size()) - 1);
    const TutorialStep& step = steps.at(stepIndex_);
    // The index counts from 0 and the display from 1, so index 0 of five steps reads "1 / 5".
    position_->setText(QString::number(stepIndex_ + 1) + QStringLiteral(" / ") + QString::number(steps.size()));
    icon_->setText(icons::glyph(step.icon));
    icon_->setAccessibleName(step.title);
    stepTitle_->setText(step.title);
    // Rich text only for the line height; the step texts are the application's own.
    text_->setText(QStringLiteral("<p style=\"line-height:140%\">") + step.text.toHtmlEscaped() + QStringLiteral("</p>"));
    // Gives screen readers the plain text, without the markup and escapes added above.
    text_->setAccessibleName(step.text);
    // Hidden on the first step, where there is nothing to go back to.
    previous_->setVisible(stepIndex_ > 0);
    const bool last = stepIndex_ == steps.size() - 1;
    next_->setText(last ? QStringLiteral("Terminer") : QStringLiteral("Suivant"));
    // Follows the caption, so that the spoken name changes along with it on the last step.
    next_->setAccessibleName(next_->text());
}

// On the last step the same button ends the tour, matching the caption that setStepIndex() gave
// it.
void TutorialDialog::forward()
{
    if (stepIndex_ == tutorialSteps().size() - 1)
        finish(QVariant());
    else
        setStepIndex(stepIndex_ + 1);
}

} // namespace kelvoran

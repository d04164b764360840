/*
 * Asks for a name and a colour, and keeps both readable after the dialog has answered. The discs
 * are checkable buttons in an exclusive group, so checking one unchecks the previous one and each
 * repaints its own ring. The colour is not stored separately: chosenColor() looks for the checked
 * disc. Return in the name field gives the same answer as the "Ajouter" button.
 */
#include "recording/custom_action_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app_theme.h"
#include "match/custom_actions_file.h"
#include "ui/dialog_card.h"

namespace kelvoran {

namespace {

constexpr int kDiscSize = 32;
constexpr int kDiscGap = 10;
constexpr int kRingWidth = 3;

// Screen readers name the discs by their colour.
QString colourName(int index)
{
    static const char16_t* const names[] = {u"Bleu", u"Ambre", u"Vert", u"Rouge", u"Violet", u"Gris bleu"};
    // The names follow the order of customActionColors(). A colour added there without a name here
    // is read out as "Couleur".
    return index >= 0 && index < 6 ? QString::fromUtf16(names[index]) : QStringLiteral("Couleur");
}

} // namespace

ColorDisc::ColorDisc(quint32 color, const QString& name, QWidget* parent) : QAbstractButton(parent), color_(color)
{
    setCheckable(true);
    setFixedSize(kDiscSize, kDiscSize);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab but not focused by a click, so picking a colour leaves the keyboard in the
    // name field.
    setFocusPolicy(Qt::TabFocus);
    // Not drawn, since paintEvent() paints no text.
    setText(name);
    setToolTip(name);
    setAccessibleName(name);
    // update() is overloaded, so the version without arguments is picked explicitly.
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
}

void ColorDisc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(argb(color_));
    painter.drawEllipse(QRectF(rect()));
    if (isChecked()) {
        // A pen is centred on its path. Moving the 3 px ring inwards by 1.5 px keeps its outer
        // half inside the widget.
        const double inset = kRingWidth / 2.0;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, kRingWidth));
        painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(argb(colors::amber), 1, Qt::DotLine));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

AddCustomActionDialog::AddCustomActionDialog(QWidget* parent)
    : AppDialog(parent, QStringLiteral("Nouvelle action personnalis\u00e9e")), field_(new QLineEdit(card()))
{
    setObjectName(QStringLiteral("AddCustomActionDialog"));
    setDialogCardColor(this, colors::field);

    const QString hint = QStringLiteral("Ex : Exclusion 2 min, Tir sur poteau\u2026");
    field_->setObjectName(QStringLiteral("customActionNameField"));
    field_->setPlaceholderText(hint);
    field_->setAccessibleName(hint);
    field_->setFont(AppTheme::uiFont(15));
    contentLayout()->addWidget(field_);

    auto* caption = new QLabel(QStringLiteral("Couleur"), card());
    caption->setFont(AppTheme::uiFont(12));
    caption->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    contentLayout()->addWidget(caption);

    auto* row = new QHBoxLayout();
    row->setSpacing(kDiscGap);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const QList<quint32>& colours = customActionColors();
    for (int i = 0; i < colours.size(); ++i) {
        auto* disc = new ColorDisc(colours.at(i), colourName(i), card());
        // The first disc starts checked, so a colour is chosen even if the user touches none.
        disc->setChecked(i == 0);
        group->addButton(disc);
        discs_.append(disc);
        row->addWidget(disc);
    }
    row->addStretch(1);
    contentLayout()->addLayout(row);

    addButton(QStringLiteral("Annuler"), false);
    addButton(QStringLiteral("Ajouter"), true, ButtonStyle::Filled);
    // Becomes null when the dialog is destroyed, so the handler cannot call finish() on a deleted
    // dialog.
    QPointer<AddCustomActionDialog> guard(this);
    connect(field_, &QLineEdit::returnPressed, this, [guard] {
        if (guard)
            guard->finish(true);
    });
}

QString AddCustomActionDialog::typedName() const
{
    // Returned as typed: neither trimmed nor checked for being empty.
    return field_->text();
}

quint32 AddCustomActionDialog::chosenColor() const
{
    for (const ColorDisc* disc : discs_) {
        if (disc->isChecked())
            return disc->color();
    }
    // Reached when no disc is checked; needs a colour list that is not empty.
    return customActionColors().constFirst();
}

void AddCustomActionDialog::showEvent(QShowEvent* event)
{
    AppDialog::showEvent(event);
    // The user can type the name as soon as the dialog appears.
    field_->setFocus();
}

} // namespace kelvoran

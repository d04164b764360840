/*
 * Asks for a new label in a dialog card with a line of text, a field and two buttons; the typed
 * text stays in the field for text() to return.
 */
#include "video/rename_sequence_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QTimer>

#include "app_theme.h"

namespace kelvoran {

RenameSequenceDialog::RenameSequenceDialog(QWidget* parent, const QString& title, const QString& line, const QString& label)
    : AppDialog(parent, title)
{
    setMaxCardWidth(440);
    addText(line);
    const QString hint = QStringLiteral("Nouvelle \u00e9tiquette");
    // The field starts with the current label, so it can be edited instead of retyped. The
    // placeholder appears only once it is emptied.
    field_ = new QLineEdit(label, card());
    field_->setPlaceholderText(hint);
    field_->setAccessibleName(hint);
    field_->setFont(AppTheme::uiFont(15));
    field_->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; border: 1px solid %3;"
                                         " border-radius: 10px; padding: 8px; }")
                              .arg(AppTheme::cssColor(colors::field), AppTheme::cssColor(colors::text),
                                   AppTheme::cssColor(colors::secondaryText)));
    contentLayout()->addWidget(field_);
    addButton(QStringLiteral("Annuler"), false);
    addButton(QStringLiteral("Renommer"), true, ButtonStyle::Text, colors::amber);
    // Enter answers true like "Renommer", whatever the field holds, even an unchanged or empty
    // label.
    connect(field_, &QLineEdit::returnPressed, this, [this] { finish(true); });
}

QString RenameSequenceDialog::text() const
{
    return field_->text();
}

void RenameSequenceDialog::showEvent(QShowEvent* event)
{
    // The field is the context of the timer below, so the call is dropped if the dialog is deleted
    // first.
    AppDialog::showEvent(event);
    // After the dialog's own focus handling, so that typing starts in the field.
    QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
}

} // namespace kelvoran

/*
 * Colours a dialog's card and adds text paragraphs to it, both through style sheets built from
 * ARGB values.
 */
#include "ui/dialog_card.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/app_dialog.h"

namespace kelvoran {

void setDialogCardColor(AppDialog* dialog, quint32 argbColor)
{
    // The object name selector keeps the background and rounded corners on the card itself; a rule
    // without it would reach its child widgets too.
    dialog->card()->setStyleSheet(
        QStringLiteral("#AppDialogCard { background-color: %1; border-radius: 20px; }").arg(AppTheme::cssColor(argbColor)));
}

QLabel* addPlainParagraph(AppDialog* dialog, const QString& text, quint32 argbColor, double pixelSize)
{
    QLabel* label = dialog->addText(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppTheme::uiFont(pixelSize));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(argbColor)));
    return label;
}

} // namespace kelvoran

#include "ui/plain_text_labels.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

namespace kelvoran {

void PlainTextLabels::install()
{
    static QPointer<PlainTextLabels> installed;
    if (installed || !qApp)
        return;
    installed = new PlainTextLabels(qApp);
    qApp->installEventFilter(installed);
}

QString PlainTextLabels::plainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

bool PlainTextLabels::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
        break;
    case QEvent::ToolTip:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const QString tip = widget->toolTip();
            if (!tip.isEmpty() && Qt::mightBeRichText(tip)) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainToolTip(tip), widget);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace kelvoran

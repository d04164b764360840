/*
 * Makes labels show their text literally, through one event filter on the whole application.
 */
#include "ui/plain_text_labels.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace kelvoran {

void PlainTextLabels::install()
{
    static QPointer<PlainTextLabels> installed;
    // The application owns the filter, and QPointer turns null when it is destroyed, so repeated
    // calls install it once per application.
    if (installed || !qApp)
        return;
    installed = new PlainTextLabels(qApp);
    qApp->installEventFilter(installed);
}

bool PlainTextLabels::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Labels with an explicitly chosen format keep it.
        if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
        break;
    default:
        break;
    }
    return false;
}

} // namespace kelvoran

/*
 * Watches the application's events and fills in missing accessible names as widgets show or their
 * tooltips change. The event filter asks derivedName for a name and writes it to the widget with a
 * copy in a dynamic property. That copy is how later passes tell a derived name from one a screen
 * set.
 */
#include "ui/accessible_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kelvoran {

namespace {

QString withoutMnemonic(QString text)
{
    return text.remove(u'&');
}

bool labelledBySibling(const QWidget* field)
{
    const QWidget* parent = field->parentWidget();
    if (!parent)
        return false;
    // Only labels sharing the field's direct parent count; a buddy label nested in another
    // container is not found.
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == field)
            return true;
    }
    return false;
}

} // namespace

void AccessibleNames::install()
{
    static AccessibleNames* filter = nullptr;
    // Without an application nothing is stored, so a later call can still install the filter.
    if (filter || !qApp)
        return;
    filter = new AccessibleNames(qApp);
    qApp->installEventFilter(filter);
}

namespace {
// Names set here are remembered so that a later tooltip change (play/pause) updates them,
// while names a screen set itself are never touched.
constexpr const char* kDerivedProperty = "kelvoranDerivedAccessibleName";
} // namespace

QString AccessibleNames::derivedName(const QWidget* widget)
{
    const QString current = widget->accessibleName();
    // With "Play" as both name and stored copy, a tooltip change to "Pause" passes this test and
    // yields "Pause"; a differing name stops here.
    if (!current.isEmpty() && current != widget->property(kDerivedProperty).toString())
        return {};
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const QString text = withoutMnemonic(button->text()).trimmed();
        if (!text.isEmpty())
            return {}; // the toolkit already names a button by its text
        return button->toolTip();
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return labelledBySibling(widget) ? QString() : line->placeholderText();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return text->placeholderText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->placeholderText();
    return {};
}

bool AccessibleNames::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ToolTipChange:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const QString name = derivedName(widget);
            if (!name.isEmpty() && name != widget->accessibleName()) {
                // Property and name must stay equal, or the next pass would take this name for the
                // screen's own.
                widget->setProperty(kDerivedProperty, name);
                widget->setAccessibleName(name);
            }
        }
        break;
    default:
        break;
    }
    // The base returns false, so the widget still receives the event.
    return QObject::eventFilter(watched, event);
}

} // namespace kelvoran

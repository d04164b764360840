#pragma once

#include <QObject>

#include "kelvoran_app_export.h"

class QWidget;

namespace kelvoran {

// Gives every control an accessible name when its screen did not set one: a button its visible
// text or, icon-only, its tooltip; a text field its placeholder (the hint) when it has no label.
// Installed once on the application, so every screen gets it without thinking about it.
class KELVORAN_APP_EXPORT AccessibleNames : public QObject {
    Q_OBJECT
public:
    static void install();
    // The name the rules give this widget, or an empty text when it needs none or has one.
    static QString derivedName(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace kelvoran

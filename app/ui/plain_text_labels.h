#pragma once

#include <QObject>

#include "kelvoran_app_export.h"

namespace kelvoran {

// Names, titles, labels and notes come from the user or from files, and a label or tooltip
// left to guess would show "<b>Club</b>" in bold or load an image. Installed once on the
// application: every label that did not choose a text format shows plain text. The toolkit's
// tooltip is such a label too, so every tooltip shows its text as written and needs no escaping
// (escaped text would show its entities). Labels that show markup of the application's own say
// so with setTextFormat(Qt::RichText).
class KELVORAN_APP_EXPORT PlainTextLabels : public QObject {
    Q_OBJECT
public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace kelvoran

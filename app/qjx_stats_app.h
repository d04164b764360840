#pragma once

#include <QWidget>

#include "kelvoran_app_export.h"

namespace kelvoran {

class Navigator;

// The root view: the application's title, theme and page stack, opened on the splash screen.
class KELVORAN_APP_EXPORT QJXStatsApp : public QWidget {
    Q_OBJECT
public:
    explicit QJXStatsApp(QWidget* parent = nullptr);

    [[nodiscard]] Navigator* navigator() const { return navigator_; }

    static QString title() { return QStringLiteral("Kelvoran"); }

private:
    Navigator* navigator_;
};

// Entry of the application logic, run by the host once its view is installed: prepares the
// UI run time (fonts, theme, locale) and shows the root view inside hostView.
KELVORAN_APP_EXPORT QJXStatsApp* main(QWidget* hostView);

} // namespace kelvoran

/*
 * Defers building the application's root view to the event loop; until then rootView() returns
 * null.
 */
#include "app_view_controller.h"

#include <QTimer>
#include <QVBoxLayout>

#include <qjx_stats_app.h>

namespace kelvoran::host {

AppViewController::AppViewController(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Dropped if this widget is destroyed first.
    QTimer::singleShot(0, this, [this] {
        root_ = kelvoran::main(this);
        Q_EMIT started();
    });
}

} // namespace kelvoran::host

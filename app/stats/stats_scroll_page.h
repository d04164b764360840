#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "kelvoran_app_export.h"

class QScrollArea;
class QVBoxLayout;

namespace kelvoran {

// A statistics page: the title bar with its back button over one scrolling column that is
// built again, whole, at each refresh (the scroll position is kept).
class KELVORAN_APP_EXPORT StatsScrollPage : public QWidget {
    Q_OBJECT
public:
    StatsScrollPage(const QString& title, QWidget* parent = nullptr);

public Q_SLOTS:
    // Rebuilds the column from what the page shows now.
    void refresh();

protected:
    // Fills the new column (margins 16, 8, 16, 24; spacing 6).
    virtual void fillContent(QVBoxLayout* column) = 0;
    // Applies a change of the page's selections, then rebuilds on the next turn of the event
    // loop: the chip that was tapped belongs to the column being replaced.
    void select(const std::function<void()>& change);

private:
    QScrollArea* scroll_;
};

} // namespace kelvoran

#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

class QScrollArea;
class QVBoxLayout;

namespace kelvoran {

// A statistics page: the title bar with its back button over one scrolling column that is
// built again, whole, at each refresh (the scroll position is kept). The column is drawn from
// the match's live event list and from the page's own selections.
class KELVORAN_APP_EXPORT StatsScrollPage : public QWidget {
    Q_OBJECT
public:
    StatsScrollPage(const QString& title, const QList<MatchEvent>& events, QWidget* parent = nullptr);

public Q_SLOTS:
    // Rebuilds the column from what the page shows now.
    void refresh();
    // Rebuilds only when the events differ from those the column was drawn from. The match
    // reports every clock tick as a change; a rebuild then would take the focus from a chip,
    // lose a click pressed before it and make the page vanish for a screen reader.
    void refreshIfChanged();

protected:
    // Fills the new column (margins 16, 8, 16, 24; spacing 6).
    virtual void fillContent(QVBoxLayout* column) = 0;
    // Applies a change of the page's selections, then rebuilds on the next turn of the event
    // loop: the chip that was tapped belongs to the column being replaced.
    void select(const std::function<void()>& change);

private:
    QScrollArea* scroll_;
    const QList<MatchEvent>& followed_;
    // The events the column was drawn from: a shared copy, so comparing is cheap while the
    // list is untouched.
    QList<MatchEvent> drawnFrom_;
};

} // namespace kelvoran

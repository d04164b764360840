#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "kelvoran_app_export.h"
#include "match/custom_action_meta.h"
#include "match/match_event.h"

class QLabel;

namespace kelvoran {

class CardListView;
class EventHistoryModel;
class MainScreenState;

// The history header with the undo button, then one card per event, newest first. A tap on a
// card jumps to the event on the video; its pin ties the event to the current video position.
// The list has no scrolling of its own: it is as high as its content and scrolls with the strip
// that holds it, and only the cards the strip shows are painted. refresh() brings it up to date
// after a change, touching only the cards that changed.
class KELVORAN_APP_EXPORT EventHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit EventHistoryView(MainScreenState& state, QWidget* parent = nullptr);

    void refresh();
    // Lays out the cards of rows just added or taken back now, not on the next turn of the loop.
    void layoutNow();

    // The cards, newest first: each row reads as its card (Qt::AccessibleTextRole).
    [[nodiscard]] CardListView* list() const { return list_; }

    // The id of the pin among a card's painted buttons.
    static const QString pinButton;

private:
    void seekTo(int row);
    void anchor(int row);

    MainScreenState& state_;
    EventHistoryModel* model_;
    CardListView* list_;
    QLabel* emptyText_;
};

} // namespace kelvoran

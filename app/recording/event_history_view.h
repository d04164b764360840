#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "kelvoran_app_export.h"
#include "match/custom_action_meta.h"
#include "match/match_event.h"

class QLabel;
class QVBoxLayout;

namespace kelvoran {

class MainScreenState;

// The history header with the undo button, then one card per event, newest first. A tap on a
// card jumps to the event on the video; its pin ties the event to the current video position.
// The list has no scrolling of its own: it is as high as its content and scrolls with the strip
// that holds it. refresh() brings it up to date after a change.
class KELVORAN_APP_EXPORT EventHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit EventHistoryView(MainScreenState& state, QWidget* parent = nullptr);

    void refresh();

    // The cards, newest first (tests and accessibility tools read them).
    [[nodiscard]] QList<QWidget*> cards() const { return cards_; }

private:
    QWidget* buildCard(int index);
    // The event at this index of the list, when it is still the one the card shows.
    const MatchEvent* liveEvent(int index, const MatchEvent& shown) const;

    // What the list shows, to skip rebuilding it when nothing it depends on changed.
    struct Shown {
        QList<MatchEvent> events;
        bool seekAvailable = false;
        QString homeName;
        QString awayName;
        int periodsCount = 0;
        QList<CustomActionMeta> customActions;
        bool operator==(const Shown&) const = default;
    };

    MainScreenState& state_;
    QVBoxLayout* list_;
    QList<QWidget*> cards_;
    QWidget* emptyText_ = nullptr;
    std::optional<Shown> shown_;
};

} // namespace kelvoran

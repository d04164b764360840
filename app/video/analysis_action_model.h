#pragma once

#include <QList>

#include <chrono>
#include <functional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"
#include "ui/card_list_model.h"

namespace kelvoran {

// How an action card names its event; the main screen's formatters.
struct ActionCardTexts {
    std::function<QString(const QString&)> displayTeam;
    std::function<QString(const MatchEvent&)> eventLabel;
    std::function<quint32(const MatchEvent&)> eventColor;
    std::function<QString(const MatchEvent&)> eventIcon;
    std::function<QString(std::chrono::milliseconds)> formatDuration;
};

// The filtered actions of the analysis screen: one row per kept event, read from the live
// list at each use. setRows takes the indexes worked out by the filter at a redraw and signals
// only the rows whose event moved, appeared, went or changed.
class KELVORAN_APP_EXPORT AnalysisActionModel : public CardListModel {
    Q_OBJECT
public:
    enum Role {
        SubtitleRole = Qt::UserRole + 1,
        ColorRole,    // quint32 ARGB
        IconRole,     // Material icon name
        AnchorRole,   // bool: a confirmed video sync anchor
        HasNoteRole,  // bool: a voice note is attached
    };

    AnalysisActionModel(const QList<MatchEvent>& events, ActionCardTexts texts, QObject* parent = nullptr);

    void setRows(QList<int> eventIndexes);
    // The event a row shows now.
    [[nodiscard]] const MatchEvent& eventAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    // A row as last shown: which event, and the event as it was, so that an edit in place
    // (a time, an anchor, a note) is seen as a change of that row alone.
    struct Shown {
        int index = 0;
        MatchEvent event;
    };

    const QList<MatchEvent>& events_;
    ActionCardTexts texts_;
    QList<Shown> rows_;
};

} // namespace kelvoran

/*
 * Serves the filtered events to the card list as rows, each holding an index into an event list
 * the model only refers to, plus a copy of the event taken at the last update. setRows compares
 * the stored copies with the current events to find the rows to signal. data then goes back to the
 * live event through the index and words it with the formatters given at construction.
 */
#include "video/analysis_action_model.h"

namespace kelvoran {

AnalysisActionModel::AnalysisActionModel(const QList<MatchEvent>& events, ActionCardTexts texts, QObject* parent)
    : CardListModel(parent), events_(events), texts_(std::move(texts))
{
}

void AnalysisActionModel::setRows(QList<int> eventIndexes)
{
    QList<Shown> next;
    next.reserve(eventIndexes.size());
    for (const int i : std::as_const(eventIndexes))
        next.append(Shown{i, events_.at(i)});
    // An event edited in place keeps its index but differs from the stored copy, so its row still
    // counts as changed.
    updateRows(
        rows_, next, [](const Shown& a, const Shown& b) { return a.index == b.index && a.event == b.event; }, false);
}

const MatchEvent& AnalysisActionModel::eventAt(int row) const
{
    return events_[rows_[row].index];
}

int AnalysisActionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant AnalysisActionModel::data(const QModelIndex& index, int role) const
{
    // The live list may have shrunk since the last setRows, so an index past its end yields an
    // empty value; eventAt expects a valid row.
    if (!index.isValid() || index.row() >= rows_.size() || rows_[index.row()].index >= events_.size())
        return {};
    const MatchEvent& event = eventAt(index.row());
    const auto title = [&] {
        const QString who = event.playerNumber == 0 ? QStringLiteral("Banc") : QStringLiteral("#") + QString::number(event.playerNumber);
        return texts_.displayTeam(event.team) + QStringLiteral(" \u00b7 ") + who;
    };
    const auto subtitle = [&] { return texts_.formatDuration(event.timestamp) + QStringLiteral(" \u00b7 ") + texts_.eventLabel(event); };
    switch (role) {
    case Qt::DisplayRole:
        return title();
    case SubtitleRole:
        return subtitle();
    case Qt::AccessibleTextRole:
        return title() + QStringLiteral(", ") + subtitle();
    case ColorRole:
        return texts_.eventColor(event);
    case IconRole:
        return texts_.eventIcon(event);
    case AnchorRole:
        return event.videoSyncAnchor;
    case HasNoteRole:
        return event.audioNotePath.has_value();
    default:
        return {};
    }
}

} // namespace kelvoran

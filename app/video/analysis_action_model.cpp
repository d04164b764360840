#include "video/analysis_action_model.h"

namespace kelvoran {

AnalysisActionModel::AnalysisActionModel(const QList<MatchEvent>& events, ActionCardTexts texts, QObject* parent)
    : QAbstractListModel(parent), events_(events), texts_(std::move(texts))
{
}

void AnalysisActionModel::setRows(QList<int> eventIndexes)
{
    if (eventIndexes == rows_) {
        // Same events kept: only their content may have changed (a time, an anchor, a note).
        if (!rows_.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
        return;
    }
    beginResetModel();
    rows_ = std::move(eventIndexes);
    endResetModel();
}

const MatchEvent& AnalysisActionModel::eventAt(int row) const
{
    return events_[rows_[row]];
}

int AnalysisActionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant AnalysisActionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || rows_[index.row()] >= events_.size())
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

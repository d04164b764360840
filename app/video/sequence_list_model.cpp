/*
 * Supplies the sequence cards from its own copy of the list, comparing old and new rows on an
 * update and building a row's texts on request with the formatter given at construction.
 */
#include "video/sequence_list_model.h"

#include "video/video_item_card_delegate.h"

namespace kelvoran {

SequenceListModel::SequenceListModel(std::function<QString(std::chrono::milliseconds)> formatDuration, QObject* parent)
    : CardListModel(parent), formatDuration_(std::move(formatDuration))
{
}

void SequenceListModel::setSequences(const QList<VideoSequence>& sequences)
{
    // Rows are compared as whole sequences, so a changed note counts as a change just as a new
    // label does.
    updateRows(rows_, sequences, [](const VideoSequence& a, const VideoSequence& b) { return a == b; }, false);
}

QString SequenceListModel::timeText(const VideoSequence& sequence) const
{
    return formatDuration_(std::chrono::milliseconds(sequence.startMs)) + QStringLiteral(" \u00b7 ")
        + formatDuration_(sequence.duration());
}

int SequenceListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant SequenceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const VideoSequence& sequence = rows_.at(index.row());
    // A lambda, so that the text is built only for the two roles that use it.
    const auto subtitle = [&] {
        QString text = timeText(sequence);
        if (sequence.note)
            text += QStringLiteral(" \u00b7 ") + *sequence.note;
        return text;
    };
    switch (role) {
    case Qt::DisplayRole:
        return sequence.label;
    case VideoItemCardDelegate::SubtitleRole:
        return subtitle();
    case Qt::AccessibleTextRole:
        return sequence.label + QStringLiteral(", ") + subtitle();
    default:
        return {};
    }
}

} // namespace kelvoran

/*
 * Keeps its own list of annotations and builds each card's two texts from it on demand: the
 * formatted video position and the stroke count. setAnnotations brings that list up to date
 * through the base class's updateRows, and rowCount and data read it back.
 */
#include "video/annotation_list_model.h"

#include "video/video_item_card_delegate.h"

namespace kelvoran {

AnnotationListModel::AnnotationListModel(std::function<QString(std::chrono::milliseconds)> formatDuration, QObject* parent)
    : CardListModel(parent), formatDuration_(std::move(formatDuration))
{
}

void AnnotationListModel::setAnnotations(const QList<VideoAnnotation>& annotations)
{
    updateRows(rows_, annotations, [](const VideoAnnotation& a, const VideoAnnotation& b) { return a == b; }, false);
}

int AnnotationListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which would be a row, has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant AnnotationListModel::data(const QModelIndex& index, int role) const
{
    // An index kept from a longer list may point past the end, and at() must not see it.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const VideoAnnotation& annotation = rows_.at(index.row());
    const auto title = [&] { return formatDuration_(std::chrono::milliseconds(annotation.videoPositionMs)); };
    const auto subtitle = [&] { return QString::number(annotation.strokes.size()) + QStringLiteral(" trait(s)"); };
    switch (role) {
    case Qt::DisplayRole:
        return title();
    case VideoItemCardDelegate::SubtitleRole:
        return subtitle();
    case Qt::AccessibleTextRole:
        return title() + QStringLiteral(", ") + subtitle();
    default:
        return {};
    }
}

} // namespace kelvoran

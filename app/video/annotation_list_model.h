#pragma once

#include <QList>

#include <chrono>
#include <functional>

#include "kelvoran_app_export.h"
#include "ui/card_list_model.h"
#include "video/video_records.h"

namespace kelvoran {

// The annotation cards of the analysis screen: one row per annotation, by position in the
// video, as at the last redraw. Texts are made only when a row is painted or read.
class KELVORAN_APP_EXPORT AnnotationListModel : public CardListModel {
    Q_OBJECT
public:
    explicit AnnotationListModel(std::function<QString(std::chrono::milliseconds)> formatDuration, QObject* parent = nullptr);

    // Signals only the rows whose annotation came, went or changed.
    void setAnnotations(const QList<VideoAnnotation>& annotations);
    [[nodiscard]] const VideoAnnotation& annotationAt(int row) const { return rows_.at(row); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    std::function<QString(std::chrono::milliseconds)> formatDuration_;
    QList<VideoAnnotation> rows_;
};

} // namespace kelvoran

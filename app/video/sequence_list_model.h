#pragma once

#include <QList>

#include <chrono>
#include <functional>

#include "kelvoran_app_export.h"
#include "ui/card_list_model.h"
#include "video/video_records.h"

namespace kelvoran {

// The sequence cards of the analysis screen: one row per sequence of the filtered list, as
// it was at the last redraw. Texts are made only when a row is painted or read.
class KELVORAN_APP_EXPORT SequenceListModel : public CardListModel {
    Q_OBJECT
public:
    explicit SequenceListModel(std::function<QString(std::chrono::milliseconds)> formatDuration, QObject* parent = nullptr);

    // Signals only the rows whose sequence came, went or changed.
    void setSequences(const QList<VideoSequence>& sequences);
    [[nodiscard]] const VideoSequence& sequenceAt(int row) const { return rows_.at(row); }

    // Start and length, the line under the label and the rename dialog's first line.
    [[nodiscard]] QString timeText(const VideoSequence& sequence) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    std::function<QString(std::chrono::milliseconds)> formatDuration_;
    QList<VideoSequence> rows_;
};

} // namespace kelvoran

#pragma once

#include <chrono>
#include <functional>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"
#include "video/analysis_rules.h"

class QLabel;

namespace kelvoran {

// "Corriger l'horodatage": nudges the match time and the video position of one event and
// offers to confirm or remove its video sync anchor. The working values live in `work`,
// which the caller owns and reads once the dialog has answered.
class KELVORAN_APP_EXPORT AdjustTimeDialog : public AppDialog {
    Q_OBJECT
public:
    enum Answer { Save = 1, SetAnchor = 2, ClearAnchor = 3 };

    // hadVideoPosition and isAnchor are the event's values at opening.
    AdjustTimeDialog(QWidget* parent, const QString& eventLabel, std::function<QString(std::chrono::milliseconds)> formatDuration,
                     AdjustTimeWork* work, bool hadVideoPosition, bool isAnchor);

private:
    void refresh();

    std::function<QString(std::chrono::milliseconds)> formatDuration_;
    AdjustTimeWork* work_;
    QLabel* time_;
    QLabel* video_;
};

} // namespace kelvoran

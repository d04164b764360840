#pragma once

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

class QLabel;
class QPushButton;

namespace kelvoran {

class IconLabel;

// The tour of the application, one step at a time. It always opens on the first step; "Passer"
// or a tap outside closes it from any step, "Terminer" from the last.
class KELVORAN_APP_EXPORT TutorialDialog : public AppDialog {
    Q_OBJECT
public:
    explicit TutorialDialog(QWidget* parent);

    [[nodiscard]] int stepIndex() const { return stepIndex_; }
    void setStepIndex(int index);

    [[nodiscard]] QPushButton* previousButton() const { return previous_; }
    [[nodiscard]] QPushButton* nextButton() const { return next_; }
    [[nodiscard]] QPushButton* skipButton() const { return skip_; }
    [[nodiscard]] QLabel* stepTitleLabel() const { return stepTitle_; }
    [[nodiscard]] QLabel* positionLabel() const { return position_; }

private:
    void forward();

    int stepIndex_ = 0;
    QLabel* position_;
    QPushButton* skip_;
    IconLabel* icon_;
    QLabel* stepTitle_;
    QLabel* text_;
    QPushButton* previous_;
    QPushButton* next_;
};

} // namespace kelvoran

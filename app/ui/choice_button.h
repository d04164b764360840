#pragma once

#include <QPushButton>

#include "kelvoran_app_export.h"

namespace kelvoran {

// A button that stands for one choice among a few (chips, segments). It shows itself checked
// while its choice is the selected one, so assistive tools read the state, but the owner alone
// decides what is selected: a click only emits clicked(). Assistive tools offer a checkable
// button's "toggle" action rather than "press"; that action does what a click does.
class KELVORAN_APP_EXPORT ChoiceButton : public QPushButton {
    Q_OBJECT
public:
    explicit ChoiceButton(const QString& text, QWidget* parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return selected_; }

protected:
    void nextCheckState() override;

private:
    bool selected_ = false;
    bool applying_ = false;
};

} // namespace kelvoran

#include "ui/choice_button.h"

namespace kelvoran {

ChoiceButton::ChoiceButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCheckable(true);
    setAutoDefault(false);
    // A toggle that did not come from setSelected came from outside (the accessible action):
    // the checked state goes back to the selection and the toggle counts as a click.
    connect(this, &QAbstractButton::toggled, this, [this](bool) {
        if (applying_)
            return;
        applying_ = true;
        setChecked(selected_);
        applying_ = false;
        click();
    });
}

void ChoiceButton::setSelected(bool selected)
{
    selected_ = selected;
    applying_ = true;
    setChecked(selected);
    applying_ = false;
}

void ChoiceButton::nextCheckState()
{
    // The owner selects through setSelected once it has handled the click.
}

} // namespace kelvoran

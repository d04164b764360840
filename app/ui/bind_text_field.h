#pragma once

#include <functional>

#include "core/text_field_controller.h"
#include "kelvoran_app_export.h"

class QLineEdit;

namespace kelvoran {

// Shows the controller's text in the line edit and keeps both in step: typing (or a text set
// through the accessibility interface) changes the
// controller (then onEdited runs), a change of the controller shows in the line edit, and a
// focus request of the controller focuses it. The binding ends with the line edit.
KELVORAN_APP_EXPORT void bindTextField(QLineEdit* edit, TextFieldController& controller,
                                       std::function<void()> onEdited = {});

} // namespace kelvoran

#include "ui/bind_text_field.h"

#include <QLineEdit>
#include <QPointer>

namespace kelvoran {

void bindTextField(QLineEdit* edit, TextFieldController& controller, std::function<void()> onEdited)
{
    edit->setText(controller.text());
    QPointer<TextFieldController> target(&controller);
    // Every change of the field's text, typed or set by an assistive tool through the field's
    // accessible value; a change that came from the controller finds the same text there.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [target, onEdited = std::move(onEdited)](const QString& text) {
        if (!target || target->text() == text)
            return;
        target->setText(text);
        if (onEdited)
            onEdited();
    });
    QObject::connect(&controller, &TextFieldController::textChanged, edit, [edit](const QString& text) {
        if (edit->text() != text)
            edit->setText(text);
    });
    QObject::connect(&controller, &TextFieldController::focusRequested, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
}

} // namespace kelvoran

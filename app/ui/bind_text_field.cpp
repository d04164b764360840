#include "ui/bind_text_field.h"

#include <QLineEdit>
#include <QPointer>

namespace kelvoran {

void bindTextField(QLineEdit* edit, TextFieldController& controller, std::function<void()> onEdited)
{
    edit->setText(controller.text());
    QPointer<TextFieldController> target(&controller);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [target, onEdited = std::move(onEdited)](const QString& text) {
        if (!target)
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

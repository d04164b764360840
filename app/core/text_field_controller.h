#pragma once

#include <QObject>
#include <QString>

#include "kelvoran_app_export.h"

namespace kelvoran {

// The text of one input field, owned by a screen state and shown by a line edit bound to it
// (ui/bind_text_field.h). Keeps the text when the widget showing it is rebuilt or hidden.
class KELVORAN_APP_EXPORT TextFieldController : public QObject {
    Q_OBJECT
public:
    explicit TextFieldController(QString initial = {}, QObject* parent = nullptr)
        : QObject(parent), text_(std::move(initial)) {}

    [[nodiscard]] const QString& text() const { return text_; }
    void setText(const QString& text)
    {
        if (text == text_)
            return;
        text_ = text;
        Q_EMIT textChanged(text_);
    }
    void clear() { setText(QString()); }

    // Asks the bound widget for the keyboard focus.
    void requestFocus() { Q_EMIT focusRequested(); }

Q_SIGNALS:
    void textChanged(const QString& text);
    void focusRequested();

private:
    QString text_;
};

// Remembered scroll offset of a list that is rebuilt.
struct ScrollPosition {
    int offset = 0;
};

} // namespace kelvoran

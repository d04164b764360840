#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <QCoro/QCoroTask>

#include "kelvoran_app_export.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class QFrame;

namespace kelvoran {

// A modal dialog drawn inside the application window: a dimmed barrier over the whole window
// and a rounded card in its centre with a title, content and a row of buttons. It answers a
// value; a dialog dismissed (tap outside when allowed, Escape) answers nothing.
//
// While it is the top dialog of its window it holds the keyboard as the barrier holds the
// mouse: Tab cycles through its own controls, focus given to anything beneath comes back to
// it, and a key sent to a widget beneath is dropped. A tap on the barrier within
// a double-click interval of the opening is the second half of the tap that opened it, and
// does not dismiss it. Texts shown by the title and addText are plain text.
//
// Usage in a flow:
//     auto* dialog = new AppDialog(view, QStringLiteral("Titre"));
//     ... add content and buttons ...
//     const QVariant answer = co_await AppDialog::ask(dialog);   // deletes the dialog
class KELVORAN_APP_EXPORT AppDialog : public QDialog {
    Q_OBJECT
public:
    enum class ButtonStyle { Text, Filled, Outlined };

    // parent: any widget of the window the dialog covers.
    explicit AppDialog(QWidget* parent, const QString& title = {});
    ~AppDialog() override;

    // Whether a click on the barrier outside the card dismisses the dialog (default true).
    void setDismissible(bool dismissible) { dismissible_ = dismissible; }
    [[nodiscard]] bool isDismissible() const { return dismissible_; }

    void setTitle(const QString& title);
    [[nodiscard]] QString title() const;
    // The title's label, for dialogs that style their title themselves.
    [[nodiscard]] QLabel* titleLabel() const { return title_; }
    // The card's maximum width (default 560).
    void setMaxCardWidth(int width);

    [[nodiscard]] QVBoxLayout* contentLayout() const { return content_; }
    // Adds a paragraph of text to the content.
    QLabel* addText(const QString& text);
    // Adds a button to the action row (left to right). Clicking it closes the dialog with value.
    QPushButton* addButton(const QString& text, const QVariant& value, ButtonStyle style = ButtonStyle::Text,
                           std::optional<quint32> color = std::nullopt);
    [[nodiscard]] QHBoxLayout* actionsLayout() const { return actions_; }
    [[nodiscard]] QFrame* card() const { return card_; }
    // For dialogs whose title takes a colour or size of its own.

    // Closes with a value; an invalid QVariant means dismissed.
    void finish(const QVariant& value);
    [[nodiscard]] const QVariant& answer() const { return answer_; }

    // Opens the dialog, waits for it to close and deletes it; resumes with its answer.
    static QCoro::Task<QVariant> ask(AppDialog* dialog);

    // Dialogs currently open, oldest first (tests drive them through this).
    static QList<AppDialog*> openDialogs();
    static AppDialog* topDialog();

    // A click on the barrier at a point of the covered window (what a tap outside does).
    void tapOutside();

    // The open dialog that holds the keyboard of this window, if any.
    static AppDialog* topDialogOf(const QWidget* window);
    // Whether the widget lies in this dialog (the dialog itself included).
    [[nodiscard]] bool holds(const QWidget* widget) const;
    // Gives the keyboard to the dialog: its last focused control, else the dialog itself.
    void takeFocus();

    // The look addButton gives a button of this style and colour, for buttons a dialog lays out itself.
    static QString buttonStyleSheet(ButtonStyle style, quint32 color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;

private:
    void cover();

    QPointer<QWidget> host_;
    QFrame* card_;
    QLabel* title_;
    QVBoxLayout* content_;
    QHBoxLayout* actions_;
    QVariant answer_;
    bool dismissible_ = true;
    QElapsedTimer shownFor_;
    QPointer<QWidget> focusBefore_;
};

} // namespace kelvoran

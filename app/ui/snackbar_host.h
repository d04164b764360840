#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

#include "kelvoran_app_export.h"
#include "ui/snackbar_message.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kelvoran {

// Shows snackbars one at a time, floating over the bottom of its owner. A new message
// replaces the one shown unless that one is persistent (it has an action): then it waits.
// When the owner is a page of a navigator, the messages float over the navigator instead, so
// that they show over whatever page covers the owner; the host still goes with its owner.
class KELVORAN_APP_EXPORT SnackbarHost : public QFrame {
    Q_OBJECT
public:
    explicit SnackbarHost(QWidget* owner);

    void show(const SnackbarMessage& message);
    // Closes the current message (as its close gesture does) and shows the next waiting one.
    void dismissCurrent();

    [[nodiscard]] bool isShowing() const { return current_.has_value(); }
    [[nodiscard]] QString currentText() const;
    [[nodiscard]] const std::optional<SnackbarMessage>& current() const { return current_; }
    [[nodiscard]] qsizetype waitingCount() const { return queue_.size(); }
    [[nodiscard]] QPushButton* actionButton() const { return actionButton_; }

    static QColor defaultBackground();

Q_SIGNALS:
    void messageShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void present(const SnackbarMessage& message);
    void place();
    // Moves onto the navigator that holds the owner, when there is one.
    void followOwner();

    QPointer<QWidget> owner_;

    std::optional<SnackbarMessage> current_;
    QList<SnackbarMessage> queue_;
    QLabel* label_;
    QPushButton* actionButton_;
    QTimer* timer_;
};

} // namespace kelvoran

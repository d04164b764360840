#pragma once

// Helpers for driving the event loop and the application's dialogs from tests.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "ui/app_dialog.h"

namespace kelvoran::testing {

// Runs the event loop until the condition holds or the timeout passes; returns the condition.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

// Waits for an open dialog with this title (the top one when title is empty).
inline AppDialog* waitForDialog(const QString& title = {}, int timeoutMs = 5000)
{
    AppDialog* found = nullptr;
    waitUntil([&] {
        for (AppDialog* dialog : AppDialog::openDialogs()) {
            if (title.isEmpty() || dialog->title() == title)
                found = dialog;
        }
        return found != nullptr;
    }, timeoutMs);
    return found;
}

// The button of a dialog (or any widget) showing exactly this text.
inline QPushButton* findButton(QWidget* root, const QString& text)
{
    if (!root)
        return nullptr;
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Clicks the button with this text in the dialog; false when there is none.
inline bool clickButton(QWidget* root, const QString& text)
{
    QPushButton* button = findButton(root, text);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

} // namespace kelvoran::testing

// Readable QString values in test failure messages.
#include "support/qt_printers.h"

#pragma once

// Helpers for driving the event loop and the application's dialogs from tests.

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <functional>
#include <optional>

#include "support/qt_printers.h"
#include "ui/app_dialog.h"

namespace kelvoran::testing {

// How many times longer than written a wait may last before it counts as failed. A wait's limit
// only tells a hung test from a slow one, never how fast the product is (the benchmarks say
// that): on a loaded machine, under the sanitizers, a video or web player can take several times
// its usual time to start. KELVORAN_TEST_WAIT_SCALE overrides it.
inline int waitScale()
{
    static const int scale = [] {
        bool ok = false;
        const int set = qEnvironmentVariableIntValue("KELVORAN_TEST_WAIT_SCALE", &ok);
        return ok && set > 0 ? set : 3;
    }();
    return scale;
}

// Runs the event loop until the condition holds or the timeout (times waitScale()) passes;
// returns the condition.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const qint64 limitMs = qint64(timeoutMs) * waitScale();
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

// Runs the event loop for the whole span; true when the condition never held meanwhile.
inline bool staysFalseFor(const std::function<bool()>& condition, int spanMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() <= spanMs) {
        if (condition())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return !condition();
}

// No dialog opens or closes during the span.
inline bool dialogsStay(qsizetype count, int spanMs)
{
    return staysFalseFor([&] { return AppDialog::openDialogs().size() != count; }, spanMs);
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

// The start-up tip about attaching a video, shown at every start that resumes no match.
inline const QString videoHintTitle = QStringLiteral("Astuce : associer une vid\u00e9o");

// Waits until `done` holds, closing the start-up tip whenever it shows; true when it held.
inline bool waitPastVideoHint(const std::function<bool()>& done, int timeoutMs = 5000)
{
    return waitUntil([&] {
        for (AppDialog* dialog : AppDialog::openDialogs()) {
            if (dialog->title() == videoHintTitle && dialog->isVisible())
                dialog->finish(true);
        }
        return done();
    }, timeoutMs);
}

// The answer of a dialog asked in the background, once it has come.
struct Asked {
    bool done = false;
    QVariant answer;
};

// Asks the dialog without waiting for it here; the test drives the dialog, then reads `out`.
inline QCoro::Task<> askInto(AppDialog* dialog, Asked* out)
{
    out->answer = co_await AppDialog::ask(dialog);
    out->done = true;
}

// What a hover at that point of the widget shows: the text of the tooltip on screen, as the user
// reads it (markup, if the tooltip took its text as markup, read as the user sees it).
inline QString hoverTooltip(QWidget* widget, const QPoint& at)
{
    QToolTip::hideText();
    QHelpEvent hover(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &hover);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* tip = qobject_cast<QLabel*>(top);
        if (!tip || top->objectName() != QStringLiteral("qtooltip_label") || !tip->isVisible())
            continue;
        const bool markup = tip->textFormat() == Qt::RichText
                            || (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
        if (!markup)
            return tip->text();
        QTextDocument shown;
        shown.setHtml(tip->text());
        return shown.toPlainText();
    }
    return {};
}

// Texts of the labels below root that show whenever root does, in creation order.
inline QStringList visibleLabelTexts(QWidget* root)
{
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root))
            texts.append(label->text());
    }
    return texts;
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

// The time stamp the window system gives an event made now.
inline ulong windowSystemTime()
{
    return ulong(QWindowSystemInterfacePrivate::eventTime.elapsed());
}

// Queues a left click at a point of the widget as the window system would deliver it:
// nothing runs until deliverQueuedInput. Clicks queued together are handled in one batch,
// with no turn of the event loop between them (a QTest click runs the loop after itself).
// The click is stamped with the window system's time of now, or with `timestamp`: a hand's
// double click keeps its own interval even when the application is slow to answer between its
// two clicks.
inline void queueClick(QWidget* target, QPoint at, std::optional<ulong> timestamp = std::nullopt)
{
    QWidget* top = target->window();
    QWindow* window = top->windowHandle();
    const QPointF local = target->mapTo(top, QPointF(at));
    const QPointF global = window->mapToGlobal(local.toPoint());
    const ulong time = timestamp ? *timestamp : windowSystemTime();
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, time, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, time, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

inline void queueClick(QWidget* target)
{
    queueClick(target, target->rect().center());
}

// Hands every queued input to the application at once.
inline void deliverQueuedInput()
{
    QWindowSystemInterface::flushWindowSystemEvents();
}

} // namespace kelvoran::testing

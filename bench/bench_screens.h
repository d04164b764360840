#pragma once

// Helpers of the screen benchmarks: an offscreen application with the theme, waiting for the
// screen to be idle and painted, and the resident memory of the process.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "app_theme.h"
#include "ui/app_dialog.h"

namespace kelvoran::bench {

// Runs the event loop until nothing is left to do: posted events, timers due now, and the
// window's update requests, which paint what changed.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

inline AppDialog* openDialog(const QString& title)
{
    AppDialog* found = nullptr;
    waitFor([&] {
        for (AppDialog* dialog : AppDialog::openDialogs()) {
            if (dialog->title() == title)
                found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

inline QPushButton* buttonOf(QWidget* root, const QString& text)
{
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// Resident memory of the process in MB (0 where the system does not tell).
inline double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// The main of a screen benchmark: an offscreen application with the theme, then the benchmarks.
inline int runScreenBenchmarks(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    AppTheme::apply(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kelvoran::bench

#pragma once

// A main screen on a window of its own, with fake services and its data folder in a
// temporary folder; start-up has run when a test begins.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include <memory>

#include "fakes/fake_services.h"
#include "recording/main_screen.h"
#include "recording/main_screen_state.h"
#include "support/test_support.h"

namespace kelvoran::testing {

// Runs a flow to its end in the background and notes when it has ended.
inline QCoro::Task<> track(QCoro::Task<> flow, bool* done)
{
    co_await std::move(flow);
    *done = true;
}

class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataRoot.isValid());
        services.folders(dataRoot.path());
        services.filePicker();
        services.shareSheet();
        services.appInfo();
        screen = std::make_unique<MainScreen>();
        bool started = false;
        QObject::connect(&screen->state(), &MainScreenState::startupFinished, [&started] { started = true; });
        QObject::connect(&screen->state(), &MainScreenState::snackbarRequested,
                         [this](const SnackbarMessage& message) { snackbars.append(message.text); });
        screen->resize(1280, 800);
        screen->show();
        ASSERT_TRUE(waitPastVideoHint([&] { return started; }));
        ASSERT_TRUE(state().appDataDirectory.has_value());
    }

    void TearDown() override
    {
        // Dialogs left open by a failed check go with the screen.
        screen.reset();
        QCoreApplication::processEvents();
    }

    MainScreenState& state() { return screen->state(); }

    // The text of a dialog's content paragraphs, joined by line ends.
    static QString dialogText(AppDialog* dialog)
    {
        QStringList texts;
        for (QLabel* label : dialog->card()->findChildren<QLabel*>()) {
            if (label != dialog->titleLabel() && !label->text().isEmpty() && label->wordWrap())
                texts.append(label->text());
        }
        return texts.join(QLatin1Char('\n'));
    }

    static bool noDialogOpen() { return AppDialog::openDialogs().isEmpty(); }

    FakeServices services;
    QTemporaryDir dataRoot;
    std::unique_ptr<MainScreen> screen;
    QStringList snackbars;
};

} // namespace kelvoran::testing

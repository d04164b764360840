/*
 * Opens the about box and the guided tour from the main screen. Both check mounted() before
 * building a dialog on view(), and only the about box is awaited.
 */
#include "recording/main_screen_state.h"

#include <QDebug>

#include "platform/services.h"
#include "recording/about_dialog.h"
#include "recording/tutorial_dialog.h"

namespace kelvoran {

QCoro::Task<> MainScreenState::showAbout()
{
    QString versionText;
    try {
        const AppInfo& info = requireService<AppInfo>();
        versionText = aboutVersionText(info.version(), info.buildNumber());
    } catch (const std::exception& error) {
        // Without AppInfo there is no text to show, so the failure is logged and no dialog opens.
        qWarning().noquote() << QStringLiteral("Version introuvable : ") + QString::fromStdString(error.what());
        co_return;
    }
    if (!mounted())
        co_return;
    co_await AppDialog::ask(new AboutDialog(view(), versionText));
}

QCoro::Task<> MainScreenState::showTutorial()
{
    if (!mounted())
        co_return;
    // Nothing waits for the tour: it is started and left to the user.
    AppDialog::ask(new TutorialDialog(view()));
    co_return;
}

} // namespace kelvoran

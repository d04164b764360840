// Pictures of the custom-action, tutorial and About dialogs for a person to look at. They are
// written only when KELVORAN_SHOTS_DIR names a folder; otherwise the test is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "app_theme.h"
#include "fakes/fake_services.h"
#include "recording/custom_action_dialog.h"
#include "recording/main_screen.h"
#include "recording/main_screen_state.h"
#include "recording/tutorial_dialog.h"
#include "support/test_files.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

void save(QWidget* widget, const QString& name)
{
    // Lets the event loop run so that layout and painting are done before the picture is taken.
    QTest::qWait(50);
    saveShot(widget, name);
}

} // namespace

TEST(InfoDialogScreenshots, CustomActionTutorialAndAbout)
{
    // Leaves before the theme, services and screen are set up, so an ordinary run does none of
    // that work.
    if (shotsDir().isEmpty())
        GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
    AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    // Declared before the screen and so destroyed after it: the folder is not removed while the
    // screen still exists.
    QTemporaryDir data;
    FakeServices services;
    services.folders(data.path());
    services.appInfo();
    MainScreen screen;
    bool started = false;
    // Connected before the screen is shown, so that the end of startup cannot be missed.
    QObject::connect(&screen.state(), &MainScreenState::startupFinished, [&started] { started = true; });
    screen.resize(1280, 800);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return started; }));

    screen.state().showAddCustomActionDialog();
    auto* add = qobject_cast<AddCustomActionDialog*>(waitForDialog(u"Nouvelle action personnalisée"_qs));
    ASSERT_NE(add, nullptr);
    QTest::keyClicks(add->nameField(), u"Tir sur poteau"_qs);
    QTest::mouseClick(add->discs().at(1), Qt::LeftButton);
    save(&screen, u"custom_action_dialog.png"_qs);
    add->tapOutside();
    // The pictures show the whole screen, so a dialog has to be gone before the next one opens.
    ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));

    screen.state().showTutorial();
    auto* tutorial = qobject_cast<TutorialDialog*>(waitForDialog(u"Tutoriel"_qs));
    ASSERT_NE(tutorial, nullptr);
    save(&screen, u"tutorial_first_step.png"_qs);
    // The picture is named as the last step, so this index has to follow if the number of tutorial
    // steps changes.
    tutorial->setStepIndex(13);
    save(&screen, u"tutorial_last_step.png"_qs);
    tutorial->tapOutside();
    ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));

    screen.state().showAbout();
    AppDialog* about = waitForDialog(u"Kelvoran"_qs);
    ASSERT_NE(about, nullptr);
    save(&screen, u"about_dialog.png"_qs);
    about->tapOutside();
}

#include <gtest/gtest.h>

#include "app_view_controller.h"
#include "main_window.h"
#include "platform/service_registry.h"
#include "platform/services.h"
#include "qjx_stats_app.h"
#include "register_platform_services.h"
#include "services/desktop_url_opener.h"
#include "services/qt_share_sheet.h"
#include "services/qt_app_info.h"
#include "support/state_fixture.h"
#include "support/test_support.h"

#include <QProcess>

using namespace kelvoran;
using namespace kelvoran::testing;

TEST(Host, RegistersServicesInTheirFixedOrder)
{
    ServiceRegistry::instance().clear();
    host::registerPlatformServices(ServiceRegistry::instance());
    // Slot 3 (a video back end of a framework outside this system) has no counterpart; no
    // camera service is registered, so the camera source stays unavailable.
    EXPECT_EQ(ServiceRegistry::instance().registrationOrder(),
              (QStringList{QStringLiteral("audio_player"), QStringLiteral("file_picker"), QStringLiteral("app_info"),
                           QStringLiteral("audio_recorder"), QStringLiteral("share_sheet"),
                           QStringLiteral("preferences"), QStringLiteral("speech_recognition"), QStringLiteral("url_opener"),
                           QStringLiteral("video_player"), QStringLiteral("web_view"),
                           QStringLiteral("folders")}));
    ServiceRegistry::instance().clear();
}

TEST(Host, InstallingTheContentKeepsTheWindowFrameAndShowsTheRootView)
{
    ServiceRegistry::instance().clear();
    host::MainWindow window;
    window.setGeometry(33, 44, 1024, 700);
    const QRect before = window.geometry();
    window.installContent();
    EXPECT_EQ(window.geometry(), before);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.viewController()->rootView() != nullptr; }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvoran"));
    EXPECT_EQ(window.geometry().size(), before.size());
    ServiceRegistry::instance().clear();
}

TEST(Host, MissingServiceAnswersWithAnError)
{
    ServiceRegistry::instance().clear();
    EXPECT_THROW(requireService<FilePicker>(), MissingServiceError);
    try {
        (void)requireService<ShareSheet>();
    } catch (const MissingServiceError& error) {
        EXPECT_EQ(error.serviceName(), QStringLiteral("share_sheet"));
    }
}

TEST(Host, UrlOpenerOnlyHandsOverWebLinks)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://www.youtube.com/watch?v=abc", true},
        {"http://example.org/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"https://", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(host::DesktopUrlOpener::isAllowed(QUrl(QString::fromLatin1(url))), allowed) << url;
}

TEST(Host, ShareSheetEmailArgumentsAreSeparateValues)
{
    const QStringList args = host::QtShareSheet::emailArguments(
        {QStringLiteral("/tmp/a b.json"), QStringLiteral("/tmp/$(rm -rf ~).mp4")}, QStringLiteral("Match"), QStringLiteral("Texte; ls"));
    EXPECT_EQ(args, (QStringList{QStringLiteral("--subject"), QStringLiteral("Match"), QStringLiteral("--body"), QStringLiteral("Texte; ls"),
                                 QStringLiteral("--attach"), QStringLiteral("/tmp/a b.json"), QStringLiteral("--attach"),
                                 QStringLiteral("/tmp/$(rm -rf ~).mp4")}));
}

TEST(Host, AboutShowsTheVersionAndBuildNumberOfThisBuild)
{
    ServiceRegistry::instance().clear();
    host::registerPlatformServices(ServiceRegistry::instance());
    EXPECT_EQ(requireService<AppInfo>().version(), QStringLiteral(KELVORAN_BUILT_VERSION));
    EXPECT_EQ(requireService<AppInfo>().buildNumber(), QStringLiteral(KELVORAN_BUILT_NUMBER));
    {
        StateFixture fixture;
        (void)fixture.state->showAbout();
        AppDialog* dialog = waitForDialog(QStringLiteral("Kelvoran"));
        ASSERT_NE(dialog, nullptr);
        const QString expected = QStringLiteral("Version " KELVORAN_BUILT_VERSION " (" KELVORAN_BUILT_NUMBER ")");
        EXPECT_TRUE(visibleLabelTexts(dialog).contains(expected)) << visibleLabelTexts(dialog).join(u'|').toStdString();
        dialog->finish(QVariant());
        ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));
    }
    ServiceRegistry::instance().clear();
}

namespace {

// The real program, on the offscreen platform, with its files in a folder of its own.
void startHost(QProcess& process, const QString& home, std::optional<int> closeAfterMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.remove(QStringLiteral("KELVORAN_TEST_CLOSE_AFTER_MS"));
    if (closeAfterMs)
        environment.insert(QStringLiteral("KELVORAN_TEST_CLOSE_AFTER_MS"), QString::number(*closeAfterMs));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(KELVORAN_HOST_BINARY), QStringList());
}

} // namespace

TEST(HostProcess, ClosingTheMainWindowEndsTheProcess)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    // Left alone, the program runs the logic in its window (the data folder is made once the
    // main screen has taken over from the splash) and keeps running...
    QProcess open;
    startHost(open, home.path(), std::nullopt);
    ASSERT_TRUE(open.waitForStarted(10000));
    const QString dataFolder = home.path() + QStringLiteral("/.local/share/Kelvoran");
    EXPECT_TRUE(waitUntil([&] { return QDir(dataFolder).exists() || open.state() == QProcess::NotRunning; }, 60000));
    EXPECT_TRUE(QDir(dataFolder).exists());
    EXPECT_FALSE(open.waitForFinished(1000));
    open.kill();
    open.waitForFinished(10000);

    // ...and its window closed, it ends by itself, normally.
    QProcess closed;
    startHost(closed, home.path(), 3000);
    ASSERT_TRUE(closed.waitForStarted(10000));
    ASSERT_TRUE(closed.waitForFinished(60000)) << "the program went on running after its window was closed";
    EXPECT_EQ(closed.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(closed.exitCode(), 0);
}

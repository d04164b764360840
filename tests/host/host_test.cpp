#include <gtest/gtest.h>

#include "app_view_controller.h"
#include "main_window.h"
#include "platform/service_registry.h"
#include "platform/services.h"
#include "qjx_stats_app.h"
#include "register_platform_services.h"
#include "services/desktop_url_opener.h"
#include "services/qt_share_sheet.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

TEST(Host, RegistersServicesInTheirFixedOrder)
{
    ServiceRegistry::instance().clear();
    host::registerPlatformServices(ServiceRegistry::instance());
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

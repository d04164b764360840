/*
 * Tests the desktop host at two levels. The in-process tests fill the shared ServiceRegistry, ask
 * it or the window for answers, and empty it again so that later tests don't inherit their
 * services. The HostProcess tests run the built program as a child through startHost, with its
 * home and XDG folders inside a temporary directory. They start it several times on that same
 * directory and judge it by exit status, printed text and the files left behind. Their steps
 * depend on order: one run must own the data folder, or be gone, before the next starts.
 */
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

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>

using namespace kelvoran;
using namespace kelvoran::testing;

TEST(Host, RegistersServicesInTheirFixedOrder)
{
    // The registry is one object for the whole test process, so services left by an earlier test
    // would show up in the order compared below.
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
    // Read after setGeometry and before installContent, so a difference in the first comparison
    // can only come from installing the content.
    const QRect before = window.geometry();
    window.installContent();
    EXPECT_EQ(window.geometry(), before);
    window.show();
    // The root view may appear later than installContent returns, so the test waits for it. ASSERT
    // ends the test here if it never comes.
    ASSERT_TRUE(waitUntil([&] { return window.viewController()->rootView() != nullptr; }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvoran"));
    // Once the window is shown, the window system may place it elsewhere, so from here only the
    // size is compared and no longer the position.
    EXPECT_EQ(window.geometry().size(), before.size());
    ServiceRegistry::instance().clear();
}

TEST(Host, MissingServiceAnswersWithAnError)
{
    ServiceRegistry::instance().clear();
    EXPECT_THROW(requireService<FilePicker>(), MissingServiceError);
    // EXPECT_THROW does not hand over the exception, so this second lookup catches it by hand to
    // read which service was asked for.
    try {
        (void)requireService<ShareSheet>();
    } catch (const MissingServiceError& error) {
        // The name in the error is the key under which the registration order lists the service.
        EXPECT_EQ(error.serviceName(), QStringLiteral("share_sheet"));
    }
}

TEST(Host, UrlOpenerOnlyHandsOverWebLinks)
{
    // The last entry has an accepted scheme but no host, so checking the scheme alone would not
    // give the expected answers.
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
    // The space, the `$(...)` and the semicolon must come through unchanged, without quoting or
    // splitting. Two files give two --attach pairs, in the order of the input.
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
        // The inner block destroys the fixture before the registry is cleared, so the state is
        // gone while its services are still registered.
        StateFixture fixture;
        (void)fixture.state->showAbout();
        // The result of showAbout was dropped, so the dialog is found by its title instead.
        AppDialog* dialog = waitForDialog(QStringLiteral("Kelvoran"));
        ASSERT_NE(dialog, nullptr);
        // The compiler joins these neighbouring literals into one string: a version 1.2 with build
        // number 7 would give "Version 1.2 (7)".
        const QString expected = QStringLiteral("Version " KELVORAN_BUILT_VERSION " (" KELVORAN_BUILT_NUMBER ")");
        EXPECT_TRUE(visibleLabelTexts(dialog).contains(expected)) << visibleLabelTexts(dialog).join(u'|').toStdString();
        dialog->finish(QVariant());
        // Waits for the dialog to leave the open list, so that it is not still around when the
        // fixture goes away or the next test looks for one.
        ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));
    }
    ServiceRegistry::instance().clear();
}

namespace {

// The real program, on the offscreen platform, with its files in a folder of its own.
void startHost(QProcess& process, const QString& home, std::optional<int> closeAfterMs,
               QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels)
{
    // Starts from the inherited environment, so that settings such as library paths still reach
    // the child, and then overrides what ties it to the user's own files.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    // The XDG variables take precedence over the defaults derived from HOME. Inherited values
    // would lead the child out of the temporary folder, so HOME alone is not enough.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // Removed first, because an inherited value would close a host that was meant to stay open. It
    // comes back below only when the caller gave a delay.
    environment.remove(QStringLiteral("KELVORAN_TEST_CLOSE_AFTER_MS"));
    if (closeAfterMs)
        environment.insert(QStringLiteral("KELVORAN_TEST_CLOSE_AFTER_MS"), QString::number(*closeAfterMs));
    process.setProcessEnvironment(environment);
    // Forwarded channels pass the child's output on to the test's own. A caller that wants to read
    // the text asks for MergedChannels, which puts both output streams into one readable buffer.
    process.setProcessChannelMode(channels);
    // Returns without waiting for the launch, so callers check waitForStarted themselves.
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
    // The wait also stops when the process ends, so an early crash fails at once instead of after
    // a minute. The folder check that follows tells the two outcomes apart.
    EXPECT_TRUE(waitUntil([&] { return QDir(dataFolder).exists() || open.state() == QProcess::NotRunning; }, 60000));
    EXPECT_TRUE(QDir(dataFolder).exists());
    // False means that the second ran out with the program still running, which is what is wanted
    // here.
    EXPECT_FALSE(open.waitForFinished(1000));
    open.kill();
    // Waits for the killed process to be gone, because the next run uses the same home folder.
    open.waitForFinished(10000);

    // ...and its window closed, it ends by itself, normally.
    QProcess closed;
    startHost(closed, home.path(), 3000);
    ASSERT_TRUE(closed.waitForStarted(10000));
    ASSERT_TRUE(closed.waitForFinished(60000)) << "the program went on running after its window was closed";
    EXPECT_EQ(closed.exitStatus(), QProcess::NormalExit);
    // The exit code has a meaning only after a normal exit, so both are checked.
    EXPECT_EQ(closed.exitCode(), 0);
}

namespace {

// Every file of a folder with a digest of its bytes, to see that a run changed nothing there.
QMap<QString, QByteArray> folderContents(const QString& folder)
{
    // Sorted by path, so two snapshots compare equal whatever order the folder was walked in.
    QMap<QString, QByteArray> contents;
    // Without the Hidden flag the walk would skip .local and the dot-named temporary file, and
    // changes there would go unseen.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that can't be opened keeps an entry, so its appearing, vanishing or becoming
        // unreadable still makes two snapshots differ.
        contents[path] = file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                                        : QByteArray("unreadable");
    }
    return contents;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file is closed and its bytes are flushed when this object goes out of scope, so they are
    // on disk once the helper returns.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(HostProcess, OnlyOneCopyWorksOnADataFolderAndACrashedOneLeavesItFree)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dataFolder = home.path() + QStringLiteral("/.local/share/Kelvoran");
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    const QString autosave = dataFolder + QStringLiteral("/autosave_match.json");
    // The running match of the first copy.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELVORAN_TEST_DATA "/snapshot_current_keys.json"), autosave));
    // A write cut short: start-up clears it once it owns the folder.
    const QString leftover = dataFolder + QStringLiteral("/.autosave_match.json.Ab12Cd.tmp");
    writeFile(leftover, "partial");

    QProcess first;
    startHost(first, home.path(), std::nullopt);
    ASSERT_TRUE(first.waitForStarted(10000));
    // The vanished leftover is the signal that the first copy has taken the folder. Starting the
    // second copy earlier could let it win.
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(leftover) || first.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(first.state(), QProcess::Running);

    // The first copy is writing: this one is the first copy's write in flight.
    writeFile(leftover, "in flight");
    // Covers the whole home folder, so a file written by the second copy to its configuration or
    // cache would count as a change too.
    const QMap<QString, QByteArray> before = folderContents(home.path());

    // A second start (a double launch) says another copy is open and ends, having offered
    // nothing and changed nothing: the running match and the write in flight are intact.
    QProcess second;
    startHost(second, home.path(), 3000, QProcess::MergedChannels);
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(second.waitForFinished(60000)) << "the second copy went on running";
    const QString secondOutput = QString::fromUtf8(second.readAll());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(secondOutput.contains(QStringLiteral("Kelvoran est d\u00e9j\u00e0 ouvert."))) << secondOutput.toStdString();
    EXPECT_FALSE(secondOutput.contains(QStringLiteral("Match interrompu"))) << secondOutput.toStdString();
    EXPECT_EQ(folderContents(home.path()), before);

    // The first copy crashes: the next start owns the folder and offers the interrupted match.
    first.kill();
    // Until the killed process is gone, the next start could still count as a second copy.
    ASSERT_TRUE(first.waitForFinished(10000));
    QProcess third;
    // Runs longer than the other timed starts: the expected text reports a close with the dialog
    // open, so the dialog must be up before the window closes.
    startHost(third, home.path(), 12000, QProcess::MergedChannels);
    ASSERT_TRUE(third.waitForStarted(10000));
    ASSERT_TRUE(third.waitForFinished(60000));
    const QString thirdOutput = QString::fromUtf8(third.readAll());
    EXPECT_EQ(third.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_FALSE(thirdOutput.contains(QStringLiteral("d\u00e9j\u00e0 ouvert"))) << thirdOutput.toStdString();
    EXPECT_TRUE(thirdOutput.contains(QStringLiteral("Fermeture avec le dialogue ouvert : Match interrompu d\u00e9tect\u00e9")))
        << thirdOutput.toStdString();
    // This is the file rewritten as "in flight". It survived the second copy and goes once a new
    // owner starts.
    EXPECT_FALSE(QFileInfo::exists(leftover));
}

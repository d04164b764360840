/*
 * Runs the state's start-up against a temporary support folder: the data folder is chosen, the
 * side files are read, and startupFinished marks the end. FakeServices must know its folders
 * before initState() is called, and the tests wait for the signal because the work goes on after
 * that call returns. The last test turns to dispose(), which releases the timers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/file_io.h"
#include "fakes/fake_services.h"
#include "recording/main_screen_state.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// Creates the parent folder first, because the data folder does not exist yet in a fresh temporary
// folder.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFileAtomically(path, bytes);
}

} // namespace

TEST(MainScreenStateStartup, ChoosesTheFolderThenLoadsTheSideFiles)
{
    QTemporaryDir support;
    FakeServices services;
    services.folders(support.path());
    const QString data = support.path() + QStringLiteral("/Kelvoran");
    write(data + QStringLiteral("/home_team_name.txt"), "  Mervaux HB \n");
    write(data + QStringLiteral("/custom_actions.json"),
          QStringLiteral("[{\"id\":\"\U0001F3F7\uFE0F Exclusion\",\"label\":\"Exclusion\",\"colorValue\":4281236951}]").toUtf8());
    write(data + QStringLiteral("/sequence_labels.json"), QStringLiteral("[\"D\u00e9fense\",\"Attaque\"]").toUtf8());

    // With a view attached, start-up shows the hint and waits for its answer. The two start-up
    // tests below attach none and finish without a click.
    QWidget view;
    view.resize(800, 600);
    view.show();
    MainScreenState state;
    state.attachView(&view);
    EXPECT_EQ(state.appDataDir(), QDir::tempPath()); // before the folder is chosen
    // The spies are connected before initState() so that no early signal is missed.
    QSignalSpy finished(&state, &MainScreenState::startupFinished);
    QSignalSpy changed(&state, &MainScreenState::changed);
    state.initState();
    // A start that resumes no match ends with the tip on attaching a video.
    AppDialog* hint = waitForDialog(videoHintTitle);
    ASSERT_NE(hint, nullptr);
    // The end is held back until the hint is closed.
    EXPECT_EQ(finished.count(), 0);
    ASSERT_TRUE(clickButton(hint, QStringLiteral("Compris")));
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));

    EXPECT_EQ(state.appDataDir(), data);
    EXPECT_EQ(state.homeNameField.text(), QStringLiteral("Mervaux HB"));
    ASSERT_EQ(state.customActions.size(), 1);
    // The file holds 4281236951, which is 0xFF2E7DD7. It lies above the largest signed 32-bit
    // number, so it must be read as unsigned or wider.
    EXPECT_EQ(state.customActions[0].colorValue, 0xFF2E7DD7u);
    EXPECT_EQ(state.savedSequenceLabels, (QStringList{QStringLiteral("D\u00e9fense"), QStringLiteral("Attaque")}));
    EXPECT_GE(changed.count(), 1);
}

TEST(MainScreenStateStartup, BrokenSideFilesLeaveTheDefaults)
{
    QTemporaryDir support;
    FakeServices services;
    services.folders(support.path());
    const QString data = support.path() + QStringLiteral("/Kelvoran");
    write(data + QStringLiteral("/home_team_name.txt"), "   ");
    write(data + QStringLiteral("/custom_actions.json"), "[{\"id\":\"x\",\"label\":\"x\"}]"); // colour missing
    write(data + QStringLiteral("/sequence_labels.json"), "[\"ok\", 3]");                   // a number among the texts

    MainScreenState state;
    QSignalSpy finished(&state, &MainScreenState::startupFinished);
    state.initState();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(state.homeNameField.text().isEmpty());
    EXPECT_TRUE(state.customActions.isEmpty());
    // One wrong element drops the whole list: "ok" is not kept either.
    EXPECT_TRUE(state.savedSequenceLabels.isEmpty());
}

TEST(MainScreenStateStartup, NoSupportFolderFallsBackToTheTemporaryFolder)
{
    QTemporaryDir tmp;
    // On Unix, QDir::tempPath() follows TMPDIR, so the fallback folder is created inside this
    // test's own folder and removed with it.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    {
        // The inner block destroys the state and the services before TMPDIR changes again.
        FakeServices services;
        services.folders(std::nullopt);
        MainScreenState state;
        QSignalSpy finished(&state, &MainScreenState::startupFinished);
        state.initState();
        ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
        EXPECT_EQ(state.appDataDir(), QDir::tempPath() + QStringLiteral("/Kelvoran"));
        EXPECT_TRUE(QFileInfo(state.appDataDir()).isDir());
    }
    qputenv("TMPDIR", oldTmp);
}

TEST(MainScreenStateStartup, DisposeStopsTimersOnce)
{
    MainScreenState state;
    state.clockTimer = std::make_unique<QTimer>();
    state.clockTimer->start(1000);
    // This timer is never started: dispose() must release a timer whether it runs or not.
    state.libraryAutosaveTimer = std::make_unique<QTimer>();
    state.dispose();
    EXPECT_EQ(state.clockTimer, nullptr);
    EXPECT_EQ(state.libraryAutosaveTimer, nullptr);
    state.dispose(); // the destructor calls it again
}

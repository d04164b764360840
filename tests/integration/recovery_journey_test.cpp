#include "journey_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

class RecoveryJourney : public JourneyTest {
protected:
    // A match of one goal left behind by an interrupted run, then a fresh start on the same
    // data folder.
    void interruptAndRestart()
    {
        setupAndLaunch();
        clickPlayPause();
        recordHomeGoal();
        state().flushAutosave();
        ASSERT_TRUE(QFile::exists(state().autosaveFile()));
        // A crash leaves the file behind: the reset of a normal exit must not run.
        const QByteArray kept = *readWholeFile(state().autosaveFile());
        const QString path = state().autosaveFile();
        closeApp();
        writeFileAtomically(path, kept);
        openApp(false);
    }
};

TEST_F(RecoveryJourney, ResumingRestoresTheMatchLive)
{
    interruptAndRestart();
    AppDialog* offer = waitForDialog(QStringLiteral("Match interrompu d\u00e9tect\u00e9"));
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(clickButton(offer, QStringLiteral("Reprendre ce match")));
    ASSERT_TRUE(waitUntil([&] { return started; }));
    EXPECT_TRUE(state().isMatchStarted);
    EXPECT_FALSE(state().isClockRunning);
    EXPECT_EQ(state().homeScore, 1);
    EXPECT_EQ(titles(state().database).size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->body(), MainBody::Columns);
    EXPECT_EQ(historyCards().size(), 1);
    EXPECT_FALSE(screen->bottomBar()->isVisibleTo(screen));
    state().flushAutosave();
    EXPECT_TRUE(QFile::exists(state().autosaveFile()));
}

TEST_F(RecoveryJourney, DecliningDeletesTheFile)
{
    interruptAndRestart();
    AppDialog* offer = waitForDialog(QStringLiteral("Match interrompu d\u00e9tect\u00e9"));
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(clickButton(offer, QStringLiteral("Ignorer (nouveau match)")));
    // No match resumed: the start ends with the tip on attaching a video.
    ASSERT_NE(waitForDialog(videoHintTitle), nullptr);
    ASSERT_TRUE(waitPastVideoHint([&] { return started; }));
    EXPECT_FALSE(state().isMatchStarted);
    state().flushAutosave();
    EXPECT_FALSE(QFile::exists(state().autosaveFile()));
    EXPECT_EQ(screen->body(), MainBody::Setup);
}

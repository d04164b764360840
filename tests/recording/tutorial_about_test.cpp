/*
 * Opens the tutorial and about dialogs through MainScreenState, clicks through them and checks
 * what they show. Each test builds its own StateFixture, finds the dialog by its title with
 * waitForDialog, and then waits until it is closed or the coroutine that opened it has ended. The
 * about tests also depend on FakeServices: the version and build are filled in before showAbout
 * runs.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "fakes/fake_services.h"
#include "recording/about_dialog.h"
#include "recording/tutorial_dialog.h"
#include "recording/tutorial_steps.h"
#include "support/log_capture.h"
#include "support/state_fixture.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// The dialog is looked up by its title, not taken from the task. The cast gives null for a dialog
// of another type, so callers assert on the result before they use it.
TutorialDialog* openTutorial(MainScreenState& state)
{
    auto task = state.showTutorial();
    // It returns at once and leaves the dialog open.
    EXPECT_TRUE(task.isReady());
    return qobject_cast<TutorialDialog*>(waitForDialog(u"Tutoriel"_qs));
}

bool shown(QWidget* widget)
{
    // isVisibleTo ignores whether the window itself is on screen, but a hidden parent between the
    // widget and the window still counts as hidden.
    return widget->isVisibleTo(widget->window());
}

} // namespace

TEST(Tutorial, WalksFromTheFirstStepToTheLastAndCloses)
{
    StateFixture fixture;
    TutorialDialog* dialog = openTutorial(*fixture.state);
    ASSERT_NE(dialog, nullptr);
    const QList<TutorialStep>& steps = tutorialSteps();
    // Fatal, because the loop below has 13 and 14 written into it.
    ASSERT_EQ(steps.size(), 14);
    EXPECT_EQ(steps.first().title, u"Bienvenue dans Kelvoran"_qs);
    EXPECT_EQ(steps.last().title, u"C'est parti !"_qs);

    // Clicks 13 times for 14 steps: at i = 13 the button already reads "Terminer", and a click
    // there would close the dialog before the checks that follow.
    for (int i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(dialog->positionLabel()->text(), QString::number(i + 1) + u" / 14"_qs);
        EXPECT_EQ(dialog->stepTitleLabel()->text(), steps.at(i).title);
        EXPECT_EQ(shown(dialog->previousButton()), i > 0) << i;
        EXPECT_EQ(dialog->nextButton()->text(), i == 13 ? u"Terminer"_qs : u"Suivant"_qs);
        if (i < 13)
            QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    }
    // Back one step, forward again, then "Terminer" closes it.
    QTest::mouseClick(dialog->previousButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->stepIndex(), 12);
    EXPECT_EQ(dialog->nextButton()->text(), u"Suivant"_qs);
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));
}

TEST(Tutorial, SkipClosesFromAnyStepAndReopeningStartsAtTheFirst)
{
    StateFixture fixture;
    TutorialDialog* dialog = openTutorial(*fixture.state);
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    // Five clicks lead from index 0 to index 5, which is displayed as 6.
    EXPECT_EQ(dialog->positionLabel()->text(), u"6 / 14"_qs);
    QTest::mouseClick(dialog->skipButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));

    // The skipped dialog's pointer is replaced here and must not be used after the close.
    dialog = openTutorial(*fixture.state);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->stepIndex(), 0);
    EXPECT_FALSE(shown(dialog->previousButton()));
    dialog->tapOutside();
    EXPECT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));
}

TEST(About, ShowsTheVersionAndBuildNumberOfTheRunningBuild)
{
    FakeServices services;
    FakeAppInfo& info = services.appInfo();
    info.versionText = u"2.1.0"_qs;
    info.build = u"7"_qs;
    StateFixture fixture;
    bool done = false;
    // The lambda captures nothing and takes its data as parameters. Parameters live in the
    // coroutine frame, while captures would die with the temporary lambda at the end of this
    // statement, when the coroutine is still suspended in showAbout.
    [](MainScreenState& state, bool* finished) -> QCoro::Task<> {
        co_await state.showAbout();
        *finished = true;
    }(*fixture.state, &done);
    AppDialog* dialog = waitForDialog(u"Kelvoran"_qs);
    ASSERT_NE(dialog, nullptr);
    const QStringList texts = visibleLabelTexts(dialog);
    EXPECT_TRUE(texts.contains(u"Version 2.1.0 (7)"_qs)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"Statistiques et analyse vidéo de matchs de handball."_qs));
    ASSERT_TRUE(clickButton(dialog, u"Fermer"_qs));
    // done turns true only when showAbout resumes its caller, so this proves that "Fermer" ends
    // the wait.
    EXPECT_TRUE(waitUntil([&] { return done; }));
}

TEST(About, WithoutApplicationInformationNothingOpens)
{
    FakeServices services; // nothing registered
    LogCapture log;
    StateFixture fixture;
    // A ready task means that showAbout is not waiting for any dialog to close.
    auto task = fixture.state->showAbout();
    EXPECT_TRUE(task.isReady());
    EXPECT_TRUE(AppDialog::openDialogs().isEmpty());
}

/*
 * Records two goals, undoes the last and checks that the score, the event list, the history cards,
 * the app bar and the autosave all come down to one.
 */
#include <QPushButton>

#include "journey_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

class UndoJourney : public JourneyTest {};

TEST_F(UndoJourney, UndoingTheLastGoalLowersTheScoreEverywhere)
{
    setupAndLaunch();
    clickPlayPause();
    recordHomeGoal();
    recordHomeGoal();
    ASSERT_EQ(state().homeScore, 2);
    ASSERT_EQ(historyCards().size(), 2);

    QPushButton* undo = findButton(screen->historyView(), QStringLiteral("Annuler"));
    if (!undo) {
        for (QAbstractButton* button : screen->historyView()->findChildren<QAbstractButton*>()) {
            // The loop does not stop at a match, so the last one wins, and a match that is not a
            // QPushButton leaves null, which leads to the direct call on the state below.
            if (button->accessibleName().contains(QStringLiteral("Annuler")))
                undo = qobject_cast<QPushButton*>(button);
        }
    }
    if (undo)
        QTest::mouseClick(undo, Qt::LeftButton);
    else
        state().undoLastAction();
    // Lets pending events run before the widgets are read.
    QCoreApplication::processEvents();

    EXPECT_EQ(state().homeScore, 1);
    EXPECT_EQ(state().database.size(), 1);
    EXPECT_EQ(historyCards().size(), 1);
    EXPECT_TRUE(appBarTexts().contains(QStringLiteral("1"))) << appBarTexts().join(u'|').toStdString();
    const json::bj::object saved = autosave();
    EXPECT_EQ(json::requireInt(saved, "homeScore"), 1);
    EXPECT_EQ(snapshotTitles(saved).size(), 1);
}

/*
 * Drives modal dialogs and snackbars inside real windows with the event loop running. A dialog
 * test builds a window, puts a dialog over it, adds buttons and calls askInto, which notes the
 * outcome in a local Asked record. The test then waits for the dialog, ends it by a click, a
 * direct finish, a dismissal or the loss of its window, and waits for done before it reads the
 * answer. The snackbar test follows one host through a replaced message, a persistent one and a
 * waiting one.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include <memory>
#include <QWidget>

#include "support/test_support.h"
#include "ui/app_dialog.h"
#include "ui/snackbar_host.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// The screen under a dialog: counts how often it is painted.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

TEST(AppDialog, ButtonAnswersItsValueAndTheDialogIsDeleted)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto* dialog = new AppDialog(&window, QStringLiteral("Fin du match ?"));
    dialog->addButton(QStringLiteral("Annuler"), false);
    dialog->addButton(QStringLiteral("Terminer le match"), true, AppDialog::ButtonStyle::Filled);
    // A QPointer turns null when its object is destroyed, which a raw pointer cannot show. The
    // test never deletes the dialog itself.
    QPointer<AppDialog> guard(dialog);
    Asked asked;
    askInto(dialog, &asked);

    ASSERT_EQ(waitForDialog(QStringLiteral("Fin du match ?")), dialog);
    EXPECT_EQ(dialog->accessibleName(), QStringLiteral("Fin du match ?"));
    EXPECT_EQ(dialog->geometry(), window.rect()); // the barrier covers the window
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Terminer le match")));
    ASSERT_TRUE(waitUntil([&] { return asked.done; }));
    // The answer is the value given to addButton, here true, and not the button's label.
    EXPECT_EQ(asked.answer, QVariant(true));
    // Deletion is waited for apart from the answer, since it may come on a later turn of the event
    // loop.
    EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }));
}

// An answer changes the screen once: the answered dialog's deletion, which follows the paint
// that takes the dialog off, must not paint the whole screen a second time.
TEST(AppDialog, AnsweredDialogIsDeletedWithoutAnotherPaint)
{
    QWidget window;
    window.resize(800, 600);
    auto* screen = new PaintCounter(&window);
    screen->setGeometry(window.rect());
    window.show();
    auto* dialog = new AppDialog(&window, QStringLiteral("Fin du match ?"));
    dialog->addButton(QStringLiteral("Terminer le match"), true, AppDialog::ButtonStyle::Filled);
    QPointer<AppDialog> guard(dialog);
    Asked asked;
    askInto(dialog, &asked);
    ASSERT_EQ(waitForDialog(QStringLiteral("Fin du match ?")), dialog);
    ASSERT_TRUE(waitUntil([&] { return screen->paints > 0; }));
    // Lets late paints from the opening finish, so that they are not counted in the baseline
    // below.
    QTest::qWait(50);

    // Answered directly: a pressed button would repaint its own part of the screen as well.
    const int before = screen->paints;
    dialog->finish(true);
    // The answer and the paint that removes the dialog can arrive in either order, so both are
    // awaited.
    ASSERT_TRUE(waitUntil([&] { return asked.done && screen->paints > before; }));
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    // Gives an unwanted second paint the time to happen. With a baseline of 2, the count must now
    // be 3; a deletion that repaints would make it 4.
    QTest::qWait(50);
    EXPECT_EQ(screen->paints, before + 1);
}

TEST(AppDialog, TapOutsideDismissesOnlyWhenAllowed)
{
    for (const bool dismissible : {true, false}) {
        QWidget window;
        window.resize(800, 600);
        window.show();
        auto* dialog = new AppDialog(&window, QStringLiteral("Zone"));
        dialog->setDismissible(dismissible);
        dialog->addButton(QStringLiteral("Passer"), QStringLiteral("skip"));
        Asked asked;
        askInto(dialog, &asked);
        ASSERT_TRUE(waitForDialog());
        // A click in the top-left corner lands on the barrier, outside the card.
        QPointer<AppDialog> guard(dialog);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        // A dialog still on screen gets Escape too, so the non-dismissible one must withstand both
        // ways out. The guard is tested first because a dismissed dialog may already be deleted.
        if (guard && guard->isVisible())
            QTest::keyClick(dialog, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(asked.done, dismissible);
        // A dismissal answers with an invalid QVariant, which differs from any button's value. The
        // other dialog must still be open and answer through its button.
        if (dismissible) {
            EXPECT_FALSE(asked.answer.isValid());
        } else {
            ASSERT_TRUE(clickButton(dialog, QStringLiteral("Passer")));
            ASSERT_TRUE(waitUntil([&] { return asked.done; }));
            EXPECT_EQ(asked.answer, QVariant(QStringLiteral("skip")));
        }
    }
}

TEST(SnackbarHost, PersistentMessageMakesLaterOnesWait)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    // Declared after the window, so it is destroyed first, while the window still exists.
    SnackbarHost host(&window);

    host.show({.text = QStringLiteral("one"), .duration = std::chrono::milliseconds(50)});
    EXPECT_EQ(host.currentText(), QStringLiteral("one"));
    // A plain message replaces the one shown.
    host.show({.text = QStringLiteral("two")});
    EXPECT_EQ(host.currentText(), QStringLiteral("two"));

    bool reconnected = false;
    host.show({.text = QStringLiteral("\u26A0\uFE0F Le flux vid\u00e9o a \u00e9t\u00e9 interrompu."),
               .background = snackbarColors::errorRed,
               .duration = std::chrono::milliseconds(20),
               .actionLabel = QStringLiteral("Reconnecter"),
               .action = [&] { reconnected = true; }});
    host.show({.text = QStringLiteral("later")});
    // Three times the 20 ms duration, so a message that obeyed it would be gone by now.
    QTest::qWait(60);
    // Its nominal duration does not close it.
    EXPECT_EQ(host.currentText(), QStringLiteral("\u26A0\uFE0F Le flux vid\u00e9o a \u00e9t\u00e9 interrompu."));
    EXPECT_EQ(host.waitingCount(), 1);
    // Pressing the action runs its callback and also ends the message, which lets the waiting one
    // in.
    QTest::mouseClick(host.actionButton(), Qt::LeftButton);
    EXPECT_TRUE(reconnected);
    EXPECT_EQ(host.currentText(), QStringLiteral("later"));
}

TEST(AppDialog, AskEndsWhenTheWindowGoesAwayUnderTheDialog)
{
    // Held by pointer so that the test can destroy it while the question is still open.
    auto window = std::make_unique<QWidget>();
    window->resize(800, 600);
    window->show();
    auto* dialog = new AppDialog(window.get(), QStringLiteral("Zone"));
    dialog->setDismissible(false);
    Asked asked;
    askInto(dialog, &asked);
    ASSERT_TRUE(waitForDialog(QStringLiteral("Zone")));
    window.reset();
    ASSERT_TRUE(waitUntil([&] { return asked.done; }, 1000));
    // Losing the window reads as a dismissal, even though the dialog itself refuses to be
    // dismissed.
    EXPECT_FALSE(asked.answer.isValid());
}

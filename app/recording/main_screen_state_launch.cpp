/*
 * Takes a match from launch to its end and back to an empty screen. A launch first looks for a
 * saved match between the same teams and asks whether to overwrite it. endMatch() stops the clock
 * and the recording, saves to the library, then offers a name, an export and a choice between
 * analysis and a new match. Methods that wait hold a MatchOperation and test it after each wait,
 * because the match may have changed meanwhile. Both ways of leaving for home save first and then
 * clear everything through resetMatch().
 */
#include "recording/main_screen_state.h"

#include <QCoro/QCoroSignal>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/app_dialog.h"

namespace kelvoran {

namespace {

constexpr quint32 warningOrange = 0xFFE67E22;

// Cancel is 0, which is also what toInt() gives for an answer it cannot convert, so such an answer
// can never mean Overwrite.
enum class DuplicateAnswer { Cancel, CreateNew, Overwrite };

} // namespace

QCoro::Task<> MainScreenState::launchMatch()
{
    // With no duplicate found, the launch goes ahead without a question.
    co_await launchMatchAgainst(findDuplicateMatchId(homeTeamName(), awayTeamName()));
}

QCoro::Task<> MainScreenState::launchMatchAgainst(std::optional<QString> duplicate)
{
    std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    const QString home = homeTeamName();
    const QString away = awayTeamName();
    std::optional<QString> overwriteId;
    if (duplicate) {
        if (!mounted())
            co_return;
        auto* dialog = new AppDialog(view(), QStringLiteral("Match d\u00e9j\u00e0 existant"));
        dialog->addText(QStringLiteral("Un match \"") + home + QStringLiteral("\" vs \"") + away
                        + QStringLiteral("\" existe d\u00e9j\u00e0 dans votre biblioth\u00e8que.\n\n"
                                         "Voulez-vous \u00e9craser ce match existant avec cette nouvelle saisie (par "
                                         "exemple pour une analyse \u00e0 froid plus pr\u00e9cise), ou cr\u00e9er un match "
                                         "s\u00e9par\u00e9 ?"));
        dialog->addButton(QStringLiteral("Annuler"), static_cast<int>(DuplicateAnswer::Cancel));
        dialog->addButton(QStringLiteral("Cr\u00e9er un nouveau"), static_cast<int>(DuplicateAnswer::CreateNew));
        dialog->addButton(QStringLiteral("\u00c9craser ce match"), static_cast<int>(DuplicateAnswer::Overwrite),
                          AppDialog::ButtonStyle::Text, warningOrange);
        const QVariant answer = co_await AppDialog::ask(dialog);
        if (!operation->stillCurrent() || !answer.isValid())
            co_return;
        const auto choice = static_cast<DuplicateAnswer>(answer.toInt());
        if (choice == DuplicateAnswer::Cancel)
            co_return;
        if (choice == DuplicateAnswer::Overwrite)
            overwriteId = duplicate;
    }

    // Its dialog, if any, opens over the live screen; the launch does not wait for it.
    maybeOfferRememberName();
    isMatchStarted = true;
    rebuild();
    // Holds the duplicate's id only after Overwrite; otherwise it is empty, which also drops any
    // id left from before. It is set before the library autosave starts, so that no save runs
    // under an old id.
    savedMatchId = overwriteId;
    startLibraryAutosave();
    persistState();
}

QCoro::Task<> MainScreenState::endMatch()
{
    std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation || !mounted())
        co_return;
    const QString home = homeTeamName();
    const QString away = awayTeamName();

    {
        auto* dialog = new AppDialog(view(), QStringLiteral("Fin du match ?"));
        dialog->addText(home + QLatin1Char(' ') + QString::number(homeScore) + QStringLiteral(" - ")
                        + QString::number(awayScore) + QLatin1Char(' ') + away + QLatin1Char('\n')
                        + QString::number(database.size()) + QStringLiteral(" action(s) enregistr\u00e9e(s).\n\n")
                        + QStringLiteral("Le chronom\u00e8tre sera arr\u00eat\u00e9 et tu pourras exporter le match. "
                                         "L'\u00e9cran de configuration s'ouvrira ensuite pour un nouveau match."));
        dialog->addButton(QStringLiteral("Annuler"), false);
        dialog->addButton(QStringLiteral("Terminer le match"), true, AppDialog::ButtonStyle::Filled, colors::awayRed);
        const QVariant answer = co_await AppDialog::ask(dialog);
        // Nothing has been stopped or saved yet, so any answer but true leaves the match going as
        // it was.
        if (!operation->sameMatch() || answer != QVariant(true))
            co_return;
    }

    // With the camera as source this also pauses a running recording, before the hand-off below
    // takes it over.
    if (isClockRunning)
        switchClock();
    // A hand-off started from the camera panel is still copying: the match is saved with its
    // video, as when the end stops the recording itself.
    while (cameraHandingOff_) {
        // The signal only wakes the loop. The flag is read again afterwards, so a further hand-off
        // begun in between is waited for too.
        co_await qCoro(this, &MainScreenState::cameraHandOffEnded);
        if (!operation->sameMatch())
            co_return;
    }
    if (isCameraMode && isCameraRecording) {
        // The operation lives in this coroutine's frame, so the reference stays valid for the
        // whole wait.
        co_await handOffCameraRecording(*operation);
        if (!operation->sameMatch())
            co_return;
    }
    pauseVideoPlayers(true);
    // The YouTube player stays on screen, and the poll with it: an action recorded after
    // the end, or in the next match, takes the position the video stands at.
    stopLibraryAutosave();
    // The id returned replaces the one passed in. If there is none, the naming dialog is skipped,
    // but the export and the final choice still follow.
    savedMatchId = saveMatchToLibrary(savedMatchId);

    if (savedMatchId && mounted()) {
        // A copy, because the member may change while the dialog is open and the name must go to
        // the match saved here.
        const QString savedId = *savedMatchId;
        auto* dialog = new AppDialog(view(), QStringLiteral("Match sauvegard\u00e9"));
        dialog->addText(QStringLiteral("Ce match a \u00e9t\u00e9 ajout\u00e9 \u00e0 \u00ab Mes matchs \u00bb. Tu peux lui "
                                       "donner un nom pour le retrouver facilement (facultatif)."));
        auto* field = new QLineEdit(dialog->card());
        const QString hint = QStringLiteral("Ex : Mervaux \u2013 Orvanne, J5");
        field->setPlaceholderText(hint);
        field->setAccessibleName(hint);
        field->setObjectName(QStringLiteral("matchNameField"));
        dialog->contentLayout()->addWidget(field);
        dialog->addButton(QStringLiteral("Sans nom"), QString());
        // The empty value given here is not used: the disconnect below cuts the button's existing
        // connections to the dialog.
        auto* save = dialog->addButton(QStringLiteral("Enregistrer"), QString());
        // The answer is the field's text at the moment of the click.
        save->disconnect(dialog);
        QPointer<AppDialog> dialogGuard(dialog);
        // Must come after the disconnect: this connection has the dialog as its receiver too and
        // would be removed with the others.
        QObject::connect(save, &QPushButton::clicked, dialog, [dialogGuard, field] {
            if (dialogGuard)
                dialogGuard->finish(field->text().trimmed());
        });
        // Runs from the event loop, once ask() below has been called. With field as the context,
        // the call is dropped if the field is destroyed first.
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        const QVariant answer = co_await AppDialog::ask(dialog);
        if (!operation->sameMatch())
            co_return;
        // Empty for "Sans nom", for an invalid answer and for a field of spaces alone, and the
        // saved match then keeps the name it has. A typed "  J5 " arrives as "J5".
        const QString name = answer.toString();
        if (!name.isEmpty())
            renameSavedMatch(savedId, name);
    }

    if (!mounted())
        co_return;
    {
        enum Export { Csv = 1, Pdf = 2, Skip = 3 };
        auto* dialog = new AppDialog(view(), QStringLiteral("Exporter le match ?"));
        dialog->addText(QStringLiteral("Tu peux enregistrer un r\u00e9capitulatif avant de continuer. Tu peux aussi "
                                       "passer cette \u00e9tape."));
        dialog->addButton(QStringLiteral("CSV"), static_cast<int>(Csv));
        dialog->addButton(QStringLiteral("PDF"), static_cast<int>(Pdf));
        dialog->addButton(QStringLiteral("Passer"), static_cast<int>(Skip), AppDialog::ButtonStyle::Filled, colors::primary);
        // Any answer other than Csv or Pdf moves on without an export.
        const QVariant answer = co_await AppDialog::ask(dialog);
        if (!operation->sameMatch())
            co_return;
        // Started, not awaited: the export's message shows while the next dialog is open.
        if (answer == QVariant(static_cast<int>(Csv)))
            exportToCSV();
        else if (answer == QVariant(static_cast<int>(Pdf)))
            exportToPdf();
    }

    if (!mounted())
        co_return;
    {
        auto* dialog = new AppDialog(view(), QStringLiteral("Et maintenant ?"));
        dialog->addText(QStringLiteral("Tu peux analyser ce match tout de suite (vid\u00e9o + actions), ou repartir sur "
                                       "un nouveau match."));
        dialog->addButton(QStringLiteral("Analyser le match"), true);
        dialog->addButton(QStringLiteral("Nouveau match"), false, AppDialog::ButtonStyle::Filled, colors::homeGreen);
        const QVariant answer = co_await AppDialog::ask(dialog);
        if (!operation->sameMatch())
            co_return;
        if (answer == QVariant(true))
            openAnalysis();
        else
            resetMatch(); // a dismissed dialog starts a new match too
    }
}

// Returns the screen to its state before a launch. It saves nothing to the library itself, so
// callers that want the match there must save it first.
void MainScreenState::resetMatch()
{
    matchReplaced();
    // Must be read before the clearing below, which would make it false every time. One recorded
    // event at 0-0 is enough to make it true, as is a score of 1-0 with no event.
    const bool worthKeeping = !database.isEmpty() || homeScore != 0 || awayScore != 0;
    // The timer is stopped directly: switchClock() would also persist the match and could pause
    // the camera.
    if (clockTimer)
        clockTimer->stop();
    clockTimer.reset();
    stopLibraryAutosave();
    savedMatchId.reset();
    pauseVideoPlayers(false);

    isMatchStarted = false;
    isClockRunning = false;
    matchDuration = std::chrono::milliseconds(0);
    matchStartWallClockMs.reset();
    videoOffsetSeconds = 0;
    homeScore = 0;
    awayScore = 0;
    database.clear();
    sequences.clear();
    annotations.clear();
    // A YouTube player kept for the next match keeps the position its poll last read.
    if (!youtubeController)
        youtubePositionMs = 0;
    rebuild();

    // No interrupted match is to be offered at the next start, unless the autosave is the
    // only copy of the match left.
    releaseAutosave(worthKeeping);
    // Keeps the old match's value until releaseAutosave() has run.
    libraryHoldsMatch = false;
}

QCoro::Task<> MainScreenState::confirmReturnHome()
{
    std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    // Only a running clock calls for a question; with the clock stopped, the return is immediate.
    if (isClockRunning) {
        if (!mounted())
            co_return;
        auto* dialog = new AppDialog(view(), QStringLiteral("Revenir \u00e0 l'accueil ?"));
        dialog->addText(QStringLiteral("Le chronom\u00e8tre du match est encore en cours. Le match est sauvegard\u00e9 "
                                       "automatiquement : vous pourrez le reprendre depuis \u00ab Mes matchs \u00bb."));
        dialog->addButton(QStringLiteral("Annuler"), false);
        dialog->addButton(QStringLiteral("Revenir \u00e0 l'accueil"), true, AppDialog::ButtonStyle::Filled, colors::primary);
        const QVariant answer = co_await AppDialog::ask(dialog);
        if (!operation->stillCurrent() || answer != QVariant(true))
            co_return;
    }
    returnHomeNow();
}

// Goes home without asking, even while the clock runs.
QCoro::Task<> MainScreenState::returnToHome()
{
    const std::optional<MatchOperation> operation = beginMatchOperation();
    // The operation is held until the coroutine ends, so it covers both the save and the reset.
    if (operation)
        returnHomeNow();
    co_return;
}

// Expects the caller to hold a match operation. The save must come first, since resetMatch()
// clears the events, the score and savedMatchId.
void MainScreenState::returnHomeNow()
{
    saveCurrentMatchToLibrary(true);
    resetMatch();
}

} // namespace kelvoran

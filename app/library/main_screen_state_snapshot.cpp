/*
 * Converts the running match to a snapshot and back, and looks after the autosave file that
 * protects it from an interruption. Each change is submitted to a writer; when the match is left,
 * the file is deleted, moved into the library or kept, and a file that is found later is offered
 * for recovery. Reopening from the library and recovery both end in applySnapshot, which mirrors
 * snapshotOf field by field, so a new field belongs in both. libraryHoldsMatch links saving and
 * leaving: a change clears it, a library save sets it, and it decides whether the autosave may go.
 */
#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "core/file_io.h"
#include "library/match_library.h"
#include "library/match_snapshot.h"
#include "ui/app_dialog.h"

namespace kelvoran {

namespace {

// Keeps the first occurrence of each number and the order: 12, 1, 12 becomes 12, 1.
QList<int> withoutRepeats(const QList<int>& numbers)
{
    QList<int> unique;
    for (int n : numbers) {
        if (!unique.contains(n))
            unique.append(n);
    }
    return unique;
}

void logRecoveryError(const QString& error)
{
    qWarning().noquote() << QStringLiteral("Erreur de r\u00e9cup\u00e9ration auto-save (ignor\u00e9e) : ") + error;
}

} // namespace

// One fixed path, whatever the match: the autosave of a new match takes the place of the previous
// one.
QString MainScreenState::autosaveFile() const
{
    return appDataDir() + QStringLiteral("/autosave_match.json");
}

namespace {

// The snapshot's values, read from the state's fields and text fields; without the events when
// they are handed over on their own.
MatchSnapshot snapshotOf(const MainScreenState& m, bool withEvents = true)
{
    MatchSnapshot s;
    s.isMatchStarted = m.isMatchStarted;
    s.homeScore = m.homeScore;
    s.awayScore = m.awayScore;
    s.matchDuration = m.matchDuration;
    s.matchStartWallClockMs = m.matchStartWallClockMs;
    s.videoOffsetSeconds = m.videoOffsetSeconds;
    // Names and half duration come straight from the text fields, so what is typed there is saved
    // as it stands.
    s.opponentName = m.awayNameField.text();
    s.homeName = m.homeNameField.text();
    s.halfDuration = m.halfDurationField.text();
    s.periodsCount = m.periodsCount;
    s.homeRoster = m.homeRoster;
    s.homeGoalies = m.homeGoalies;
    s.homeGoalieOnNet = m.homeGoalieOnNet;
    s.awayRoster = m.awayRoster;
    s.awayGoalies = m.awayGoalies;
    s.awayGoalieOnNet = m.awayGoalieOnNet;
    // Without this copy the snapshot's event list stays empty; persistState then passes the events
    // to the writer as a separate argument.
    if (withEvents)
        s.database = m.database;
    s.sequences = m.sequences;
    s.annotations = m.annotations;
    s.isLiveMode = m.isLiveMode;
    s.streamUrl = m.streamUrlField.text();
    s.isYoutubeMode = m.isYoutubeMode;
    s.youtubeUrl = m.youtubeUrlField.text();
    s.lastLocalVideoPath = m.lastLocalVideoPath;
    return s;
}

} // namespace

json::bj::object MainScreenState::buildSnapshot() const
{
    return snapshotOf(*this).toJson(isoLocalTimestamp(QDateTime::currentDateTime()));
}

void MainScreenState::restoreSnapshot(const json::bj::value& snapshot)
{
    // Read completely before anything is applied: a file that fails half-way changes nothing.
    applySnapshot(MatchSnapshot::fromJson(snapshot));
}

// Takes a snapshot that is already fully decoded, by value, so that its lists can be moved into
// the state.
void MainScreenState::applySnapshot(MatchSnapshot s)
{
    // Called while the fields still describe the previous match; everything below overwrites them.
    matchReplaced();
    homeScore = s.homeScore;
    awayScore = s.awayScore;
    matchDuration = s.matchDuration;
    matchStartWallClockMs = s.matchStartWallClockMs;
    videoOffsetSeconds = s.videoOffsetSeconds;
    awayNameField.setText(s.opponentName);
    homeNameField.setText(s.homeName);
    halfDurationField.setText(s.halfDuration);
    periodsCount = s.periodsCount;
    homeRoster = std::move(s.homeRoster);
    // A stored goalie list may repeat a number, so it is reduced here; rosters are taken as they
    // are.
    homeGoalies = withoutRepeats(s.homeGoalies);
    homeGoalieOnNet = s.homeGoalieOnNet;
    awayRoster = std::move(s.awayRoster);
    awayGoalies = withoutRepeats(s.awayGoalies);
    awayGoalieOnNet = s.awayGoalieOnNet;
    database = std::move(s.database);
    sequences = std::move(s.sequences);
    annotations = std::move(s.annotations);
    isLiveMode = s.isLiveMode;
    streamUrlField.setText(s.streamUrl);
    isYoutubeMode = s.isYoutubeMode;
    youtubeUrlField.setText(s.youtubeUrl);
    lastLocalVideoPath = s.lastLocalVideoPath;
    // Set whatever the snapshot says: a restored match counts as started, and the library's video
    // association relies on this to tell that reopening worked.
    isMatchStarted = true;
    videoNotice.reset();
    rebuild();

    // Live mode comes first: a stored local video path is then ignored, even when the stream
    // address is blank.
    if (isLiveMode) {
        if (!streamUrlField.text().trimmed().isEmpty())
            initVideo();
        return;
    }
    // A YouTube link is only put back in its field; its player starts on request.
    if (isYoutubeMode || !lastLocalVideoPath)
        return;
    if (QFileInfo::exists(*lastLocalVideoPath)) {
        initVideo(*lastLocalVideoPath);
    } else {
        videoNotice = QStringLiteral(
            "La vid\u00e9o de ce match est introuvable (fichier d\u00e9plac\u00e9 ou supprim\u00e9). Vos statistiques "
            "restent accessibles, mais les images ne peuvent plus \u00eatre affich\u00e9es.");
        // The rebuild above ran before the notice was set, so a second one is needed to show it.
        rebuild();
    }
}

void MainScreenState::persistState()
{
    if (!isMatchStarted)
        return;
    // From this change on, the library copy is out of date. Left true, the flag would make
    // releaseAutosave delete the only file holding the change.
    libraryHoldsMatch = false;
    if (!autosaveWriter) {
        autosaveWriter = std::make_unique<AutosaveWriter>([this](const AutosaveWriter::Outcome& outcome) {
            if (!outcome.error) {
                // A success arms the warning again: two failures in a row show one message, but
                // failure, success, failure shows two.
                autosaveFailureShown = false;
                return;
            }
            qWarning().noquote() << QStringLiteral("Auto-save \u00e9chou\u00e9e (ignor\u00e9e) : ") + *outcome.error;
            // The match goes on; the user must know that an interruption would now lose it.
            if (!autosaveFailureShown && mounted()) {
                // Set only when the message is really shown, so a failure while not mounted does
                // not use up the warning.
                autosaveFailureShown = true;
                showPersistentFailure(QStringLiteral(
                    "\u274C La sauvegarde automatique du match a \u00e9chou\u00e9 (disque plein ou dossier en lecture seule ?). "
                    "Le match continue ; il sera sauvegard\u00e9 \u00e0 la prochaine action qui r\u00e9ussit."));
            }
        });
    }
    // The moment of the change, not of the write.
    autosaveWriter->submit(autosaveFile(), snapshotOf(*this, false), database,
                           isoLocalTimestamp(QDateTime::currentDateTime()));
}

void MainScreenState::flushAutosave()
{
    if (autosaveWriter)
        autosaveWriter->flush();
}

void MainScreenState::showPersistentFailure(const QString& text)
{
    showSnackbar({.text = text,
                  .background = snackbarColors::errorRed,
                  .actionLabel = QStringLiteral("OK"),
                  .action = [] {}});
}

// Decides what becomes of the autosave when a match is left. It is deleted if the match is not
// worth keeping or the library has it; otherwise it is moved into the library, or stays in place
// if the move fails.
void MainScreenState::releaseAutosave(bool worthKeeping)
{
    // Must come before the file is examined: a write still pending could otherwise recreate it
    // after the removal or the move.
    flushAutosave();
    const QString path = autosaveFile();
    if (!worthKeeping || libraryHoldsMatch) {
        try {
            removeFileDurably(path);
        } catch (const std::exception& error) {
            qWarning().noquote() << QStringLiteral("Suppression auto-save \u00e9chou\u00e9e : ") + QString::fromStdString(error.what());
        }
        return;
    }
    QString text;
    // With no regular file at the path there is nothing to move, and the user is told that no copy
    // exists.
    if (!regularFileIdentity(path)) {
        text = QStringLiteral("\u274C Ce match n'a pas pu \u00eatre enregistr\u00e9 (disque plein ou dossier en lecture seule ?) "
                              "et n'a pas de sauvegarde automatique : il n'est conserv\u00e9 nulle part.");
    } else {
        try {
            const MatchLibrary library(appDataDir());
            moveFileDurably(path, library.fileOf(library.newId(QDateTime::currentMSecsSinceEpoch())));
            text = QStringLiteral("\u274C L'enregistrement de ce match dans \u00ab Mes matchs \u00bb a \u00e9chou\u00e9 : "
                                  "sa derni\u00e8re sauvegarde automatique y a \u00e9t\u00e9 plac\u00e9e.");
        } catch (const std::exception& error) {
            qWarning().noquote() << QStringLiteral("Sauvegarde biblioth\u00e8que \u00e9chou\u00e9e : ") + QString::fromStdString(error.what());
            // The file is still at the autosave path, where checkForRecovery looks. A new match
            // would write to that same path, hence the advice to free space first.
            text = QStringLiteral("\u274C L'enregistrement de ce match a \u00e9chou\u00e9 : sa sauvegarde automatique est conserv\u00e9e "
                                  "et te sera propos\u00e9e au prochain d\u00e9marrage. Lib\u00e8re de la place avant de lancer un "
                                  "nouveau match.");
        }
    }
    if (mounted())
        showPersistentFailure(text);
}

QCoro::Task<> MainScreenState::checkForRecovery()
{
    // The state may be destroyed while the dialog waits for an answer, so this pointer is tested
    // after the await, before any member is used.
    QPointer<MainScreenState> guard(this);
    flushAutosave();
    const QString path = autosaveFile();
    if (!QFileInfo::exists(path))
        co_return;
    try {
        std::optional<MatchSnapshot> snapshot;
        RecoverySummary summary;
        {
            const auto bytes = readWholeFile(path);
            if (!bytes)
                throw std::runtime_error("unreadable file " + path.toStdString());
            const json::bj::value value = json::parse(*bytes);
            summary = RecoverySummary::fromJson(value);
            // Tested before the full decoding, so a file with nothing worth offering is removed
            // without a question, even if its snapshot could not be read.
            if (!summary.worthOffering()) {
                QFile::remove(path);
                co_return;
            }
            // A match that could not be taken back is not offered: the file stays for a later try.
            // Read once here and kept for the answer; the text and its JSON tree go now.
            snapshot = MatchSnapshot::fromJson(value);
        }
        // Leaves the file where it is, so the match can still be offered another time.
        if (!mounted())
            co_return;

        auto* dialog = new AppDialog(view(), QStringLiteral("Match interrompu d\u00e9tect\u00e9"));
        // An empty answer would read as false and delete the file, so the user has to choose one
        // of the two buttons.
        dialog->setDismissible(false);
        dialog->addText(summary.offerText());
        dialog->addButton(QStringLiteral("Ignorer (nouveau match)"), false);
        dialog->addButton(QStringLiteral("Reprendre ce match"), true, AppDialog::ButtonStyle::Filled);
        const QVariant answer = co_await AppDialog::ask(dialog);
        if (!guard)
            co_return;
        if (answer.toBool()) {
            // The file is not removed on this branch; it still covers the match until the next
            // autosave.
            applySnapshot(std::move(*snapshot));
        } else {
            // Changes may have been submitted while the dialog was open; they are written out
            // first so that none lands after the removal.
            flushAutosave();
            QFile::remove(path);
        }
    } catch (const std::exception& error) {
        // Only logged: the file is not deleted here, so a later start can try again.
        logRecoveryError(QString::fromStdString(error.what()));
    }
}

} // namespace kelvoran

/*
 * Exports the running match as CSV or PDF and tells the user how it went. Both exports build the
 * bytes in memory, then let writeReportFile() try the candidate folders, and get back a path or
 * nothing. Only the CSV export goes on to touch the autosave file.
 */
#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>

#include "reports/match_report_pdf.h"
#include "reports/report_files.h"
#include "reports/team_report.h"

namespace kelvoran {

QString MainScreenState::generateTeamReport(const QString& team, const QString& name, const QList<int>& roster) const
{
    // The namespace is needed: without it the name would find this member function, which takes
    // other arguments.
    return kelvoran::generateTeamReport(database, team, name, roster);
}

// Nothing is awaited, so the export runs through without suspending; co_return is what makes it a
// coroutine. If the write fails it returns early and leaves the autosave untouched.
QCoro::Task<> MainScreenState::exportToCSV()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray csv = matchCsv(database, [this](const QString& team) { return displayTeam(team); });
    const auto path =
        writeReportFile(reportFolderCandidates(appDataDir()), reportFileName(QStringLiteral("Stats_Match_"), now, QStringLiteral(".csv")), csv);
    if (!path) {
        if (mounted()) {
            showSnackbar({.text = QStringLiteral("\u274C Impossible de sauvegarder le CSV (aucun emplacement accessible). "
                                                 "Tes donn\u00e9es restent dans l'historique et dans la sauvegarde automatique."),
                          .background = snackbarColors::errorRed,
                          .centered = true});
        }
        co_return;
    }
    // Only the message depends on the screen still being there. The autosave step below runs
    // either way, so this must not become an early return.
    if (mounted()) {
        showSnackbar({.text = QStringLiteral("\u2705 CSV sauvegard\u00e9 : ") + *path,
                      .background = snackbarColors::successGreen,
                      .centered = true});
    }
    // The events are safe in the report now; the next change of a running match writes the
    // autosave file again. A report cannot be taken back into the app, so the autosave stays
    // while it is the only copy of the match that can.
    if (libraryHoldsMatch || !isMatchStarted) {
        // A write still on its way would bring the file back.
        flushAutosave();
        QFile::remove(autosaveFile());
    }
    co_return;
}

// Copies what the report needs out of the state, renders it, then writes it.
QCoro::Task<> MainScreenState::exportToPdf()
{
    MatchReportInput input;
    input.events = database;
    input.homeName = homeTeamName();
    input.awayName = awayTeamName();
    input.homeScore = homeScore;
    input.awayScore = awayScore;
    input.homeRoster = homeRoster;
    input.awayRoster = awayRoster;
    input.homeGoalies = homeGoalies;
    input.awayGoalies = awayGoalies;
    input.customActions = customActions;
    // One time stamp serves both the date line in the report and the file name, so the two agree.
    input.exportedAt = QDateTime::currentDateTime();

    QByteArray bytes;
    // Only the rendering is guarded: a std::exception ends the export with a message, before any
    // file is written.
    try {
        bytes = matchReportPdf(input);
    } catch (const std::exception& error) {
        if (mounted()) {
            showSnackbar({.text = QStringLiteral("\u274C Erreur lors de la g\u00e9n\u00e9ration du PDF : ")
                              + QString::fromLocal8Bit(error.what())});
        }
        co_return;
    }
    const auto path = writeReportFile(reportFolderCandidates(appDataDir()),
                                      reportFileName(QStringLiteral("Rapport_Match_"), input.exportedAt, QStringLiteral(".pdf")),
                                      bytes);
    // Just the message is left to do, so without a screen the export is over.
    if (!mounted())
        co_return;
    if (path) {
        showSnackbar({.text = QStringLiteral("\u2705 Rapport PDF sauvegard\u00e9 : ") + *path,
                      .background = snackbarColors::successGreen,
                      .centered = true});
    } else {
        showSnackbar({.text = QStringLiteral("\u274C Impossible de sauvegarder le PDF (aucun emplacement accessible)."),
                      .background = 0xFFF44336,
                      .centered = true});
    }
    co_return;
}

} // namespace kelvoran

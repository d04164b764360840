#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "core/file_io.h"
#include "library/match_snapshot.h"
#include "ui/app_dialog.h"

namespace kelvoran {

namespace {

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

QString MainScreenState::autosaveFile() const
{
    return appDataDir() + QStringLiteral("/autosave_match.json");
}

namespace {

// The snapshot's values, read from the state's fields and text fields.
MatchSnapshot snapshotOf(const MainScreenState& m)
{
    MatchSnapshot s;
    s.isMatchStarted = m.isMatchStarted;
    s.homeScore = m.homeScore;
    s.awayScore = m.awayScore;
    s.matchDuration = m.matchDuration;
    s.matchStartWallClockMs = m.matchStartWallClockMs;
    s.videoOffsetSeconds = m.videoOffsetSeconds;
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
    const MatchSnapshot s = MatchSnapshot::fromJson(snapshot);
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
    homeRoster = s.homeRoster;
    homeGoalies = withoutRepeats(s.homeGoalies);
    homeGoalieOnNet = s.homeGoalieOnNet;
    awayRoster = s.awayRoster;
    awayGoalies = withoutRepeats(s.awayGoalies);
    awayGoalieOnNet = s.awayGoalieOnNet;
    database = s.database;
    sequences = s.sequences;
    annotations = s.annotations;
    isLiveMode = s.isLiveMode;
    streamUrlField.setText(s.streamUrl);
    isYoutubeMode = s.isYoutubeMode;
    youtubeUrlField.setText(s.youtubeUrl);
    lastLocalVideoPath = s.lastLocalVideoPath;
    isMatchStarted = true;
    videoNotice.reset();
    rebuild();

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
        rebuild();
    }
}

void MainScreenState::persistState()
{
    if (!isMatchStarted)
        return;
    try {
        if (!autosaveEncoder)
            autosaveEncoder = std::make_unique<SnapshotEncoder>();
        const QString savedAt = isoLocalTimestamp(QDateTime::currentDateTime());
        writeFileAtomically(autosaveFile(), autosaveEncoder->encode(snapshotOf(*this), savedAt));
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Auto-save \u00e9chou\u00e9e (ignor\u00e9e) : ") + QString::fromStdString(error.what());
    }
}

QCoro::Task<> MainScreenState::checkForRecovery()
{
    QPointer<MainScreenState> guard(this);
    const QString path = autosaveFile();
    if (!QFileInfo::exists(path))
        co_return;
    try {
        const auto bytes = readWholeFile(path);
        if (!bytes)
            throw std::runtime_error("unreadable file " + path.toStdString());
        const json::bj::value value = json::parse(*bytes);
        const RecoverySummary summary = RecoverySummary::fromJson(value);
        if (!summary.worthOffering()) {
            QFile::remove(path);
            co_return;
        }
        // A match that could not be taken back is not offered: the file stays for a later try.
        MatchSnapshot::fromJson(value);
        if (!mounted())
            co_return;

        auto* dialog = new AppDialog(view(), QStringLiteral("Match interrompu d\u00e9tect\u00e9"));
        dialog->setDismissible(false);
        dialog->addText(summary.offerText());
        dialog->addButton(QStringLiteral("Ignorer (nouveau match)"), false);
        dialog->addButton(QStringLiteral("Reprendre ce match"), true, AppDialog::ButtonStyle::Filled);
        const QVariant answer = co_await AppDialog::ask(dialog);
        if (!guard)
            co_return;
        if (answer.toBool())
            restoreSnapshot(value);
        else
            QFile::remove(path);
    } catch (const std::exception& error) {
        logRecoveryError(QString::fromStdString(error.what()));
    }
}

} // namespace kelvoran

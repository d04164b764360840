#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QDebug>

#include "library/match_library.h"
#include "library/saved_matches_screen.h"
#include "ui/navigator.h"

namespace kelvoran {

namespace {

constexpr std::chrono::milliseconds kLibraryAutosaveInterval{120000};

} // namespace

QString MainScreenState::savedMatchesDir() const
{
    return MatchLibrary(appDataDir()).folder();
}

std::optional<QString> MainScreenState::saveMatchToLibrary(const std::optional<QString>& id)
{
    // One match file written at a time, and none still on its way once the library holds
    // the match.
    flushAutosave();
    try {
        const QString saved = MatchLibrary(appDataDir()).save(buildSnapshot(), id, QDateTime::currentDateTime());
        libraryHoldsMatch = true;
        return saved;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Sauvegarde biblioth\u00e8que \u00e9chou\u00e9e : ") + QString::fromStdString(error.what());
        return std::nullopt;
    }
}

void MainScreenState::saveCurrentMatchToLibrary(bool silent)
{
    if (!isMatchStarted || (database.isEmpty() && homeScore == 0 && awayScore == 0))
        return;
    const std::optional<QString> id = saveMatchToLibrary(savedMatchId);
    if (id)
        savedMatchId = id;
    if (silent || !mounted())
        return;
    showSnackbar({.text = id ? QStringLiteral("Match sauvegard\u00e9 dans \u00ab Mes matchs \u00bb.")
                             : QStringLiteral("La sauvegarde a \u00e9chou\u00e9."),
                  .duration = std::chrono::milliseconds(2000)});
}

void MainScreenState::startLibraryAutosave()
{
    stopLibraryAutosave();
    libraryAutosaveTimer = std::make_unique<QTimer>();
    libraryAutosaveTimer->setInterval(kLibraryAutosaveInterval);
    connect(libraryAutosaveTimer.get(), &QTimer::timeout, this, [this] { saveCurrentMatchToLibrary(true); });
    libraryAutosaveTimer->start();
}

void MainScreenState::stopLibraryAutosave()
{
    if (libraryAutosaveTimer)
        libraryAutosaveTimer->stop();
    libraryAutosaveTimer.reset();
}

QList<SavedMatchRecord> MainScreenState::listSavedMatches() const
{
    return MatchLibrary(appDataDir()).list();
}

std::optional<SavedMatchRecord> MainScreenState::findDuplicateMatch(const QString& homeName, const QString& awayName) const
{
    if (homeName.isEmpty() || awayName.isEmpty())
        return std::nullopt;
    return findDuplicate(listSavedMatches(), homeName, awayName);
}

std::optional<QString> MainScreenState::findDuplicateMatchId(const QString& homeName, const QString& awayName) const
{
    // The file's own id: a record without a usable "savedMatchId" is still the one to overwrite.
    if (auto record = findDuplicateMatch(homeName, awayName))
        return record->libraryId();
    return std::nullopt;
}

bool MainScreenState::renameSavedMatch(const QString& id, const QString& label)
{
    return MatchLibrary(appDataDir()).rename(id, label);
}

bool MainScreenState::deleteSavedMatch(const QString& id)
{
    return MatchLibrary(appDataDir()).remove(id);
}

QString MainScreenState::formatSavedDate(const std::optional<QString>& iso) const
{
    return kelvoran::formatSavedDate(iso);
}

void MainScreenState::reopenSavedMatch(const SavedMatchRecord& record, bool openAnalysisAfter)
{
    try {
        restoreSnapshot(json::bj::value(record.object()));
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Lecture biblioth\u00e8que \u00e9chou\u00e9e : ") + QString::fromStdString(error.what());
        if (mounted())
            showSnackbar({.text = QStringLiteral("Ce match ne peut pas \u00eatre ouvert : son fichier est illisible.")});
        return;
    }
    // Saves go back to the file the record was read from, and only when its "savedMatchId" names
    // that file: a copy of another match's file gets an id of its own at its next save.
    const std::optional<QString> id = record.libraryId();
    savedMatchId = id && record.savedMatchId() == id && MatchLibrary::isValidId(*id) ? id : std::nullopt;
    startLibraryAutosave();
    if (isYoutubeMode && !youtubeUrlField.text().trimmed().isEmpty())
        initYoutube();
    if (openAnalysisAfter) {
        QTimer::singleShot(0, this, [this] {
            if (mounted())
                openAnalysis();
        });
    }
}

QCoro::Task<> MainScreenState::openSavedMatches()
{
    Navigator* navigator = Navigator::of(view());
    if (!navigator)
        co_return;
    auto* screen = new SavedMatchesScreen();
    QPointer<SavedMatchesScreen> page(screen);
    QPointer<Navigator> nav(navigator);
    // Leaving for the main screen: the library page goes first, then the match is loaded.
    auto close = [page, nav] {
        if (page && nav)
            nav->remove(page);
    };
    screen->loadMatches = [this] { return listSavedMatches(); };
    screen->formatDate = [this](const std::optional<QString>& iso) { return formatSavedDate(iso); };
    screen->onDelete = [this](const QString& id) { return deleteSavedMatch(id); };
    screen->onRename = [this](const QString& id, const QString& label) { return renameSavedMatch(id, label); };
    screen->onOpenAnalysis = [this, close](const SavedMatchRecord& record) {
        close();
        reopenSavedMatch(record, true);
    };
    screen->onContinue = [this, close](const SavedMatchRecord& record) {
        close();
        reopenSavedMatch(record, false);
    };
    screen->onAssociateVideo = [this, close](const SavedMatchRecord& record) {
        close();
        reopenSavedMatch(record, false);
        // The library is only reached from the setup screen: a match that did not start was not
        // reopened, and the dialog would act on the setup screen left behind.
        if (!isMatchStarted)
            return;
        QTimer::singleShot(0, this, [this] {
            if (mounted())
                showAssociateVideoDialog();
        });
    };
    screen->onExport = [this](const SavedMatchRecord& record) { exportMatch(record); };
    screen->onImport = [this]() { return importMatch(); };
    screen->onSeasonStats = [this] { openSeasonStats(); };
    screen->refresh();
    co_await navigator->push(screen);
}

} // namespace kelvoran

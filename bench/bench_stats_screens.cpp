// Frame budgets of the statistics screens:
// - the density view of the shot map with 500 shots, painted on a canvas of the page's size;
// - opening the season screen over a library of 1,000 matches of 300 events (listing, decoding,
//   first paint) against only reading the same files and parsing them as the screen does (a
//   streaming pass that builds no tree of the file);
// - a redraw of the season screen after a player or a mode change.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "app_theme.h"
#include "core/file_io.h"
#include "core/json_skim.h"
#include "library/match_library.h"
#include "recording/main_screen_state.h"
#include "stats/player_season_screen.h"
#include "stats/shot_map_painter.h"

using namespace kelvoran;

namespace {

QList<ShotPoint> spreadShots(int count)
{
    QList<ShotPoint> points;
    for (int i = 0; i < count; ++i)
        points.append(ShotPoint{0.05 + ((i * 37) % 90) / 100.0, 0.1 + ((i * 53) % 80) / 100.0, i % 3 == 0});
    return points;
}

void BM_ShotMapDensity500(benchmark::State& bench)
{
    const int width = int(bench.range(0));
    QImage image(width, int(width / 1.55), QImage::Format_ARGB32_Premultiplied);
    const ShotMapPainter painter{.shotPoints = spreadShots(500), .densityMode = true};
    for (auto _ : bench) {
        QPainter p(&image);
        painter.paint(p, QSizeF(image.size()));
    }
}
BENCHMARK(BM_ShotMapDensity500)->Arg(620)->Arg(1200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShotMapEfficiency500(benchmark::State& bench)
{
    QImage image(620, 400, QImage::Format_ARGB32_Premultiplied);
    ShotMapPainter painter{.shotPoints = spreadShots(500)};
    for (std::size_t z = 0; z < painter.zoneEfficiency.size(); ++z)
        painter.zoneEfficiency[z] = double(z) / 5;
    for (auto _ : bench) {
        QPainter p(&image);
        painter.paint(p, QSizeF(image.size()));
    }
}
BENCHMARK(BM_ShotMapEfficiency500)->Unit(benchmark::kMillisecond)->UseRealTime();

MatchEvent seasonEvent(int i)
{
    static const QString titles[] = {
        QStringLiteral("\U0001F7E2 But (Aile D) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 12"),
        QStringLiteral("\U0001F534 Tir Rat\u00e9 (Central) \u00b7 Attaque plac\u00e9e"),
        QStringLiteral("\u26A0\uFE0F Perte de Balle (Mauvaise passe)"),
        QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat Gardien \u00b7 Cage: Bas D"),
        QStringLiteral("\u26A1 Interception (Passe intercept\u00e9e)"),
        QStringLiteral("\u26A0\uFE0F Faute (Carton Jaune)"),
    };
    MatchEvent e;
    e.timestamp = std::chrono::milliseconds(i * 12000);
    e.team = i % 2 ? QStringLiteral("AWAY") : QStringLiteral("HOME");
    e.playerNumber = i % 16 + 1;
    e.actionTitle = titles[i % 6];
    e.videoPositionMs = i * 12000 + 15000;
    e.shotX = 0.25 + (i % 10) / 40.0;
    e.shotY = 0.4;
    e.capturedAt = 1767000000000LL + i * 12000;
    return e;
}

constexpr int libraryMatches = 1000;

// 1,000 saved matches of 300 events, written once.
const QString& seasonLibrary()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        MainScreenState state;
        state.appDataDirectory = dir.path();
        state.isMatchStarted = true;
        state.homeRoster = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        state.awayRoster = state.homeRoster;
        for (int i = 0; i < 300; ++i)
            state.database.append(seasonEvent(i));
        const MatchLibrary library(dir.path());
        const QDateTime start(QDate(2026, 1, 1), QTime(10, 0));
        for (int m = 0; m < libraryMatches; ++m) {
            state.homeNameField.setText(QStringLiteral("Mervaux"));
            state.awayNameField.setText(QStringLiteral("Adversaire %1").arg(m % 60));
            state.homeScore = 20 + m % 13;
            state.awayScore = 18 + m % 15;
            library.save(state.buildSnapshot(), QStringLiteral("match_%1").arg(1767000000000LL + m), start.addSecs(m * 3600));
        }
        // Files changed in the last two seconds are always read again; a real library is older.
        QThread::msleep(2100);
        return dir.path();
    }();
    return folder;
}

// Takes every value of a file and keeps none: the season screen's own pass over a file, without
// what it keeps.
struct IgnoringSink {
    std::size_t values = 0;
    void key(int, std::string_view) {}
    void text(int, std::string_view) { ++values; }
    template <class T>
    void scalar(int, T)
    {
        ++values;
    }
    void begin(int, bool) {}
    void end(int, bool, std::size_t) {}
};

void BM_ReadAndParseLibraryOnly(benchmark::State& bench)
{
    const QString folder = seasonLibrary() + QStringLiteral("/saved_matches");
    for (auto _ : bench) {
        std::size_t objects = 0;
        const QDir dir(folder);
        for (const QFileInfo& entry : dir.entryInfoList(QDir::Files, QDir::NoSort)) {
            const std::optional<QByteArray> bytes = readWholeFile(entry.filePath());
            IgnoringSink sink;
            if (bytes && json::skimObject(*bytes, sink))
                ++objects;
            benchmark::DoNotOptimize(sink.values);
        }
        if (objects != libraryMatches)
            bench.SkipWithError("unexpected record count");
    }
}
BENCHMARK(BM_ReadAndParseLibraryOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

enum class Listing { AfterLibraryScreen, FirstOfRun, FirstEver };

// Listing as the screen's opener does, decoding, building the page and painting it once.
void openSeason(benchmark::State& bench, Listing listing)
{
    const MatchLibrary library(seasonLibrary());
    (void)library.list();
    for (auto _ : bench) {
        if (listing != Listing::AfterLibraryScreen) {
            bench.PauseTiming();
            MatchLibrary::clearListingCache();
            if (listing == Listing::FirstEver)
                QFile::remove(seasonLibrary() + QStringLiteral("/library_index.json"));
            bench.ResumeTiming();
        }
        PlayerSeasonScreen screen(library.list(), formatSavedDate);
        screen.resize(1000, 760);
        if (screen.season().size() != libraryMatches)
            bench.SkipWithError("unexpected record count");
        benchmark::DoNotOptimize(screen.grab());
    }
}

// Coming from the library screen, which has just listed the same files.
void BM_OpenSeasonScreen(benchmark::State& bench)
{
    openSeason(bench, Listing::AfterLibraryScreen);
}
BENCHMARK(BM_OpenSeasonScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first listing of a run, with the listing index an earlier run left.
void BM_OpenSeasonScreenFirstListing(benchmark::State& bench)
{
    openSeason(bench, Listing::FirstOfRun);
}
BENCHMARK(BM_OpenSeasonScreenFirstListing)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first listing ever: no index, every file's top level is read by the listing as well.
void BM_OpenSeasonScreenFirstListingEver(benchmark::State& bench)
{
    openSeason(bench, Listing::FirstEver);
}
BENCHMARK(BM_OpenSeasonScreenFirstListingEver)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeasonRedrawAfterPlayerChange(benchmark::State& bench)
{
    PlayerSeasonScreen screen(MatchLibrary(seasonLibrary()).list(), formatSavedDate);
    screen.resize(1000, 760);
    (void)screen.grab();
    int turn = 0;
    for (auto _ : bench) {
        screen.setPlayer(turn++ % 2 ? 9 : 10);
        benchmark::DoNotOptimize(screen.grab());
    }
}
BENCHMARK(BM_SeasonRedrawAfterPlayerChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeasonRedrawAfterModeChange(benchmark::State& bench)
{
    PlayerSeasonScreen screen(MatchLibrary(seasonLibrary()).list(), formatSavedDate);
    screen.resize(1000, 760);
    screen.setPlayer(9);
    (void)screen.grab();
    int turn = 0;
    for (auto _ : bench) {
        screen.setMode(turn++ % 2 ? PlayerSeasonScreen::Mode::Player : PlayerSeasonScreen::Mode::Team);
        benchmark::DoNotOptimize(screen.grab());
    }
}
BENCHMARK(BM_SeasonRedrawAfterModeChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of the library's own reading in an opening: listing and each record's whole
// object, released one by one as the season screen does.
void BM_ListAndDecodeRecordsOnly(benchmark::State& bench)
{
    const MatchLibrary library(seasonLibrary());
    (void)library.list();
    for (auto _ : bench) {
        QList<SavedMatchRecord> records = library.list();
        for (SavedMatchRecord& record : records) {
            benchmark::DoNotOptimize(record.object().size());
            record = SavedMatchRecord();
        }
    }
}
BENCHMARK(BM_ListAndDecodeRecordsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::apply(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The library screen ("Mes matchs") with 500 and 5,000 saved matches, offscreen, from its
// creation to its first paint:
// - the screen as the app opens it (listing the folder, then the cards): listed before in the
//   same run, first listing of a run (with the listing index an earlier run left), and first
//   listing ever (no index);
// - the screen over records already listed (the cards alone);
// - the floor: reading the same files' bytes and showing a plain list of as many rows;
// with the resident memory after each.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>

#include "bench_screens.h"
#include "core/file_io.h"
#include "core/json.h"
#include "library/match_library.h"
#include "library/saved_matches_screen.h"
#include "recording/main_screen_state.h"
#include "../tests/support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::bench;

namespace {

// A data folder holding `count` saved matches of 120 events each, written once per size.
QString libraryFolder(int count)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& dir = folders[count];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QDir().mkpath(dir->path() + QStringLiteral("/saved_matches"));
        MainScreenState state;
        const MatchReportInput match = testing::heavyMatch(120, 16);
        state.homeRoster = match.homeRoster;
        state.awayRoster = match.awayRoster;
        state.database = match.events;
        state.isMatchStarted = true;
        for (int m = 0; m < count; ++m) {
            state.homeNameField.setText(QStringLiteral("Mervaux"));
            state.awayNameField.setText(QStringLiteral("Adversaire %1").arg(m));
            state.homeScore = m % 30;
            state.awayScore = m % 27;
            json::bj::object record = state.buildSnapshot();
            const QString id = QStringLiteral("match_%1").arg(1767000000000LL + m);
            record["savedAt"] = json::toJsonString(QStringLiteral("2026-01-01T10:00:00.000").replace(
                QStringLiteral("01T10"), QStringLiteral("%1T%2").arg(1 + m % 28, 2, 10, QLatin1Char('0')).arg(m % 24, 2, 10, QLatin1Char('0'))));
            record["savedMatchId"] = json::toJsonString(id);
            record["label"] = m % 3 == 0 ? json::toJsonString(QStringLiteral("J%1").arg(m)) : json::bj::value(nullptr);
            record["createdAt"] = record["savedAt"];
            writeFileAtomically(dir->path() + QStringLiteral("/saved_matches/") + id + QStringLiteral(".json"),
                                json::serialize(record));
        }
        // Files changed in the last two seconds are always read again; a real library is older.
        QThread::msleep(2100);
    }
    return dir->path();
}

void showAndPaint(QWidget* widget)
{
    widget->resize(900, 700);
    widget->show();
    widget->repaint();
    settle();
}

enum class Listing { Warm, FirstOfRun, FirstEver };

void libraryScreen(benchmark::State& bench, Listing listing)
{
    const QString folder = libraryFolder(int(bench.range(0)));
    (void)MatchLibrary(folder).list();
    double rss = 0;
    for (auto _ : bench) {
        if (listing != Listing::Warm) {
            bench.PauseTiming();
            MatchLibrary::clearListingCache();
            if (listing == Listing::FirstEver)
                QFile::remove(folder + QStringLiteral("/library_index.json"));
            bench.ResumeTiming();
        }
        auto screen = std::make_unique<SavedMatchesScreen>();
        screen->loadMatches = [folder] { return MatchLibrary(folder).list(); };
        screen->formatDate = [](const std::optional<QString>& iso) { return formatSavedDate(iso); };
        screen->refresh();
        showAndPaint(screen.get());
        bench.PauseTiming();
        if (screen->matches().size() != bench.range(0))
            return bench.SkipWithError("unexpected record count");
        rss = residentMegabytes();
        screen.reset();
        settle();
        bench.ResumeTiming();
    }
    bench.counters["rss_MB"] = rss;
}

// Opened again in the same run: only changed files are read.
void BM_LibraryScreenWithListing(benchmark::State& bench)
{
    libraryScreen(bench, Listing::Warm);
}
BENCHMARK(BM_LibraryScreenWithListing)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryScreenFirstListing(benchmark::State& bench)
{
    libraryScreen(bench, Listing::FirstOfRun);
}
BENCHMARK(BM_LibraryScreenFirstListing)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryScreenFirstListingEver(benchmark::State& bench)
{
    libraryScreen(bench, Listing::FirstEver);
}
BENCHMARK(BM_LibraryScreenFirstListingEver)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryScreenCardsOnly(benchmark::State& bench)
{
    const QString folder = libraryFolder(int(bench.range(0)));
    const QList<SavedMatchRecord> records = MatchLibrary(folder).list();
    double rss = 0;
    double screenOwn = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        const double before = residentMegabytes();
        bench.ResumeTiming();
        auto screen = std::make_unique<SavedMatchesScreen>();
        screen->loadMatches = [&records] { return records; };
        screen->formatDate = [](const std::optional<QString>& iso) { return formatSavedDate(iso); };
        screen->refresh();
        showAndPaint(screen.get());
        bench.PauseTiming();
        rss = residentMegabytes();
        screenOwn = rss - before;
        screen.reset();
        settle();
        bench.ResumeTiming();
    }
    bench.counters["rss_MB"] = rss;
    // What the screen itself adds over the records it is given.
    bench.counters["screen_MB"] = screenOwn;
}
BENCHMARK(BM_LibraryScreenCardsOnly)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the files' bytes read, and a plain list of as many rows shown and painted.
void BM_LibraryFloor(benchmark::State& bench)
{
    const QString folder = libraryFolder(int(bench.range(0))) + QStringLiteral("/saved_matches");
    double rss = 0;
    for (auto _ : bench) {
        QStringList rows;
        qsizetype total = 0;
        const QDir dir(folder);
        for (const QFileInfo& entry : dir.entryInfoList(QDir::Files, QDir::NoSort)) {
            const auto bytes = readWholeFile(entry.filePath());
            total += bytes ? bytes->size() : 0;
            rows.append(entry.fileName());
        }
        benchmark::DoNotOptimize(total);
        QStringListModel model(rows);
        auto view = std::make_unique<QListView>();
        view->setModel(&model);
        showAndPaint(view.get());
        bench.PauseTiming();
        rss = residentMegabytes();
        view.reset();
        settle();
        bench.ResumeTiming();
    }
    bench.counters["rss_MB"] = rss;
}
BENCHMARK(BM_LibraryFloor)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return kelvoran::bench::runScreenBenchmarks(argc, argv);
}

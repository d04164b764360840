// The live screen of a long match, driven as the coach drives it, offscreen:
// - one recorded action, from the tap in its last dialog (the player picker) until the screen
//   is idle and painted, at 1,500 and 10,000 events;
// - the undo button, tapped until the screen is idle and painted;
// - the floor: a full repaint of the same, unchanged screen, every widget painted again;
// - recovery of a 1,500-event match from "Reprendre ce match" until the history is painted,
//   with the resident memory after it; its floor reads and parses the same file and repaints.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench_screens.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/json.h"
#include "recording/event_history_view.h"
#include "recording/main_screen.h"
#include "recording/main_screen_state.h"
#include "../tests/fakes/fake_services.h"
#include "../tests/support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::bench;

namespace {

const CustomActionMeta passAction{QStringLiteral("\U0001F3F7\uFE0F Passe d\u00e9cisive"), QStringLiteral("Passe d\u00e9cisive"),
                                  0xFF00BCD4};

// A main screen on its own window, start-up done, with its data folder in a temporary folder.
struct LiveScreen {
    QTemporaryDir data;
    testing::FakeServices services;
    std::unique_ptr<MainScreen> screen;
    std::unique_ptr<QWidget> cover;

    LiveScreen()
    {
        services.folders(data.path());
        services.filePicker();
        services.shareSheet();
        services.appInfo();
    }

    bool start()
    {
        screen = std::make_unique<MainScreen>();
        bool started = false;
        QObject::connect(&screen->state(), &MainScreenState::startupFinished, [&started] { started = true; });
        screen->resize(1280, 800);
        screen->show();
        // The start-up ends with the video tip, which the coach closes.
        return waitFor([&] {
            for (AppDialog* dialog : AppDialog::openDialogs()) {
                if (QPushButton* close = buttonOf(dialog, QStringLiteral("Compris")))
                    close->click();
            }
            return started;
        });
    }

    MainScreenState& state() const { return screen->state(); }

    // Started, with a running match of the benchmark's number of events; else the benchmark
    // is skipped.
    bool ready(benchmark::State& bench)
    {
        if (!start()) {
            bench.SkipWithError("start-up did not finish");
            return false;
        }
        fill(int(bench.range(0)));
        return true;
    }

    // A full repaint of the screen, as when a dialog that covered it closes: a bare child covers
    // the window (coverScreen, untimed), then goes (repaintWhole). A repaint() of the window
    // would leave out the widgets that paint all their pixels themselves, the history among
    // them: the window's own repaint does not reach them, whereas taking away a child that
    // covered them does.
    void coverScreen()
    {
        if (!cover)
            cover = std::make_unique<QWidget>(screen.get());
        cover->setGeometry(screen->rect());
        cover->show();
        cover->raise();
        settle();
    }
    void repaintWhole()
    {
        cover->hide();
        settle();
    }

    // A running match of `events` events between two rosters of 16.
    void fill(int events)
    {
        const MatchReportInput match = testing::heavyMatch(events, 16);
        MainScreenState& s = state();
        s.homeNameField.setText(match.homeName);
        s.awayNameField.setText(match.awayName);
        s.homeRoster = match.homeRoster;
        s.awayRoster = match.awayRoster;
        s.homeGoalies = match.homeGoalies;
        s.awayGoalies = match.awayGoalies;
        s.customActions = {passAction};
        s.database = match.events;
        s.isMatchStarted = true;
        // The clock runs, as during play: a stopped clock adds its warning to every action.
        s.isClockRunning = true;
        s.rebuild();
        settle();
    }
};

void BM_RecordOneAction(benchmark::State& bench)
{
    LiveScreen live;
    if (!live.ready(bench))
        return;
    MainScreenState& state = live.state();
    for (auto _ : bench) {
        bench.PauseTiming();
        auto flow = state.recordActionWithPlayer(true, passAction.id);
        AppDialog* picker = openDialog(QStringLiteral("Qui a fait : ") + passAction.id + QStringLiteral(" ?"));
        QPushButton* player = picker ? buttonOf(picker, QStringLiteral("7")) : nullptr;
        if (!player)
            return bench.SkipWithError("no player picker");
        settle();
        const qsizetype before = state.database.size();
        bench.ResumeTiming();
        player->click();
        waitFor([&] { return flow.isReady(); });
        settle();
        bench.PauseTiming();
        if (state.database.size() != before + 1)
            return bench.SkipWithError("the action was not recorded");
        state.undoLastAction();
        settle();
        // The coach taps seconds apart: the next action finds the autosave of the last one
        // written, as it does on the bench of a match.
        state.flushAutosave();
        bench.ResumeTiming();
    }
    bench.counters["events"] = double(state.database.size());
    bench.counters["rss_MB"] = residentMegabytes();
}
BENCHMARK(BM_RecordOneAction)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoButton(benchmark::State& bench)
{
    LiveScreen live;
    if (!live.ready(bench))
        return;
    MainScreenState& state = live.state();
    QPushButton* undo = buttonOf(live.screen->historyView(), QStringLiteral("Annuler"));
    if (!undo)
        return bench.SkipWithError("no undo button");
    const MatchEvent last = state.database.last();
    for (auto _ : bench) {
        undo->click();
        settle();
        bench.PauseTiming();
        state.database.append(last);
        state.rebuild();
        settle();
        state.flushAutosave();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_UndoButton)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Parts of an action that are not the screen's: the autosave of the match (handed to its writer
// after every action: the UI thread's share) and a refresh of every view with nothing changed.
void BM_AutosaveOnly(benchmark::State& bench)
{
    LiveScreen live;
    if (!live.ready(bench))
        return;
    for (auto _ : bench)
        live.state().persistState();
}
BENCHMARK(BM_AutosaveOnly)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole autosave, encoded and written by the writer thread, until it is on disk.
void BM_AutosaveWritten(benchmark::State& bench)
{
    LiveScreen live;
    if (!live.ready(bench))
        return;
    MainScreenState& state = live.state();
    const MatchEvent last = state.database.last();
    for (auto _ : bench) {
        // One event more each time: the encoder works as after a real action.
        state.database.append(last);
        state.persistState();
        state.flushAutosave();
    }
}
BENCHMARK(BM_AutosaveWritten)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefreshUnchanged(benchmark::State& bench)
{
    LiveScreen live;
    if (!live.ready(bench))
        return;
    for (auto _ : bench) {
        live.state().rebuild();
        settle();
    }
}
BENCHMARK(BM_RefreshUnchanged)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The screen's own share of an action: the event appended and every view refreshed and
// painted, without the dialog closing nor the autosave.
void BM_AppendEventScreenOnly(benchmark::State& bench)
{
    LiveScreen live;
    if (!live.ready(bench))
        return;
    MainScreenState& state = live.state();
    const MatchEvent last = state.database.last();
    for (auto _ : bench) {
        state.database.append(last);
        state.rebuild();
        settle();
        bench.PauseTiming();
        state.database.removeLast();
        state.rebuild();
        settle();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_AppendEventScreenOnly)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the whole unchanged screen painted again.
void BM_FullRepaintFloor(benchmark::State& bench)
{
    LiveScreen live;
    if (!live.ready(bench))
        return;
    for (auto _ : bench) {
        bench.PauseTiming();
        live.coverScreen();
        bench.ResumeTiming();
        live.repaintWhole();
    }
}
BENCHMARK(BM_FullRepaintFloor)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The autosave file of a 1,500-event match, as the running match wrote it.
void writeInterruptedMatch(const QString& dataFolder, int events)
{
    MainScreenState state;
    state.appDataDirectory = dataFolder;
    const MatchReportInput match = testing::heavyMatch(events, 16);
    state.homeNameField.setText(match.homeName);
    state.awayNameField.setText(match.awayName);
    state.homeRoster = match.homeRoster;
    state.awayRoster = match.awayRoster;
    state.homeGoalies = match.homeGoalies;
    state.awayGoalies = match.awayGoalies;
    state.database = match.events;
    state.homeScore = 30;
    state.awayScore = 28;
    state.isMatchStarted = true;
    state.persistState();
}

void BM_RecoverMatch(benchmark::State& bench)
{
    const int events = int(bench.range(0));
    double rss = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        auto live = std::make_unique<LiveScreen>();
        writeInterruptedMatch(prepareDataFolder(live->data.path(), homeFromEnvironment()), events);
        live->screen = std::make_unique<MainScreen>();
        live->screen->resize(1280, 800);
        live->screen->show();
        AppDialog* offer = openDialog(QStringLiteral("Match interrompu d\u00e9tect\u00e9"));
        QPushButton* resume = offer ? buttonOf(offer, QStringLiteral("Reprendre ce match")) : nullptr;
        if (!resume)
            return bench.SkipWithError("no recovery offer");
        settle();
        MainScreenState& state = live->state();
        bench.ResumeTiming();
        resume->click();
        waitFor([&] { return state.isMatchStarted && state.database.size() == events; });
        settle();
        bench.PauseTiming();
        rss = residentMegabytes();
        live.reset();
        settle();
        bench.ResumeTiming();
    }
    bench.counters["rss_after_MB"] = rss;
}
BENCHMARK(BM_RecoverMatch)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The floor of recovery: the same file read and parsed, and the whole live screen repainted.
void BM_RecoverFloor(benchmark::State& bench)
{
    LiveScreen live;
    if (!live.ready(bench))
        return;
    writeInterruptedMatch(*live.state().appDataDirectory, int(bench.range(0)));
    const QString path = live.state().autosaveFile();
    for (auto _ : bench) {
        bench.PauseTiming();
        live.coverScreen();
        bench.ResumeTiming();
        const auto bytes = readWholeFile(path);
        benchmark::DoNotOptimize(json::parse(*bytes));
        live.repaintWhole();
    }
}
BENCHMARK(BM_RecoverFloor)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return kelvoran::bench::runScreenBenchmarks(argc, argv);
}

// The two team panels with many custom actions: building them (as at every start), refreshing
// them when nothing of the list changed (every clock tick, every recorded action), and adding
// then removing one action. Each custom action is a row of two buttons on both panels.
#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>

#include "bench_screens.h"
#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "recording/team_panel.h"

using namespace kelvoran;

namespace {

QList<CustomActionMeta> customActions(int count)
{
    QList<CustomActionMeta> list;
    for (int i = 0; i < count; ++i) {
        const QString label = QStringLiteral("Action %1").arg(i);
        list.append({keys::customPrefix + label, label, 0xFF2E7DD7});
    }
    return list;
}

// Both panels side by side in a shown window, as on the main screen.
struct Panels {
    explicit Panels(MainScreenState& state)
    {
        window.resize(1100, 850);
        for (bool home : {true, false}) {
            auto* panel = new TeamPanel(state, home, &window);
            panel->setGeometry(home ? 0 : 300, 0, 280, 840);
            panels.append(panel);
        }
        window.show();
        bench::settle();
    }
    void refresh()
    {
        for (TeamPanel* panel : panels)
            panel->refresh();
        bench::settle();
    }
    QWidget window;
    QList<TeamPanel*> panels;
};

void BM_BuildTeamPanels(benchmark::State& bench)
{
    MainScreenState state;
    state.customActions = customActions(int(bench.range(0)));
    const double before = bench::residentMegabytes();
    double grown = 0;
    for (auto _ : bench) {
        auto panels = std::make_unique<Panels>(state);
        bench.PauseTiming();
        grown = bench::residentMegabytes() - before;
        panels.reset();
        bench::settle();
        bench.ResumeTiming();
    }
    bench.counters["resident_MB"] = grown;
}
BENCHMARK(BM_BuildTeamPanels)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefreshTeamPanelsUnchanged(benchmark::State& bench)
{
    MainScreenState state;
    state.customActions = customActions(int(bench.range(0)));
    Panels panels(state);
    for (auto _ : bench)
        panels.refresh();
}
BENCHMARK(BM_RefreshTeamPanelsUnchanged)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One action added, both panels refreshed, then removed and refreshed again.
void BM_AddAndRemoveOneCustomAction(benchmark::State& bench)
{
    MainScreenState state;
    state.customActions = customActions(int(bench.range(0)));
    Panels panels(state);
    const CustomActionMeta extra{keys::customPrefix + QStringLiteral("Poteau"), QStringLiteral("Poteau"), 0xFFFFC107};
    for (auto _ : bench) {
        state.customActions.append(extra);
        panels.refresh();
        state.customActions.removeLast();
        panels.refresh();
    }
}
BENCHMARK(BM_AddAndRemoveOneCustomAction)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runScreenBenchmarks(argc, argv);
}

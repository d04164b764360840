// Drawing the annotations over a full-HD picture, working out the analysis screen's action list
// for a long match, and opening the screen on a received match with many distinct values.
#include <benchmark/benchmark.h>

#include "bench_screens.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>

#include "match/action_keys.h"
#include "video/analysis_action_model.h"
#include "video/analysis_rules.h"
#include "video/analysis_screen.h"
#include "video/annotation_painter.h"

using namespace kelvoran;
using namespace std::chrono_literals;

namespace {

// 200 annotations of three 80-point strokes: freehand curves and arrows.
QList<DrawStroke> manyStrokes()
{
    QList<DrawStroke> strokes;
    QRandomGenerator random(7);
    for (int a = 0; a < 200; ++a) {
        for (int s = 0; s < 3; ++s) {
            DrawStroke stroke;
            stroke.type = s == 2 ? QStringLiteral("arrow") : QStringLiteral("freehand");
            stroke.colorValue = s == 0 ? 0xFFFFFFFF : (s == 1 ? 0xFFFFC107 : 0xFFE74C3C);
            const double x0 = random.bounded(1.0);
            const double y0 = random.bounded(1.0);
            for (int p = 0; p < 80; ++p) {
                const double t = p / 79.0;
                stroke.points.append(QPointF(std::clamp(x0 + 0.2 * t * std::cos(6 * t), 0.0, 1.0),
                                             std::clamp(y0 + 0.15 * std::sin(9 * t), 0.0, 1.0)));
            }
            strokes.append(stroke);
        }
    }
    return strokes;
}

// Frames of the picture with the strokes over it. A painter kept across frames lays down
// the layer drawn at the first one, as the overlay does while the video moves beneath; a new
// painter per frame draws every stroke, as after any change of the strokes.
void paintFrames(benchmark::State& state, const QList<DrawStroke>& strokes, bool keepPainter)
{
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    AnnotationPainter kept;
    kept.strokes = strokes;
    for (auto _ : state) {
        AnnotationPainter fresh;
        fresh.strokes = strokes;
        frame.fill(Qt::darkGreen);
        QPainter p(&frame);
        (keepPainter ? kept : fresh).paint(p, QSizeF(frame.size()));
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_PaintAnnotations1080p(benchmark::State& state)
{
    paintFrames(state, manyStrokes(), true);
}
BENCHMARK(BM_PaintAnnotations1080p)->Unit(benchmark::kMillisecond);

void BM_PaintAnnotations1080pCold(benchmark::State& state)
{
    paintFrames(state, manyStrokes(), false);
}
BENCHMARK(BM_PaintAnnotations1080pCold)->Unit(benchmark::kMillisecond);

// One annotation as drawn by hand (three strokes of 80 points), drawn from scratch.
void BM_PaintOneAnnotation1080pCold(benchmark::State& state)
{
    paintFrames(state, manyStrokes().mid(0, 3), false);
}
BENCHMARK(BM_PaintOneAnnotation1080pCold)->Unit(benchmark::kMillisecond);

// The same frame without any stroke: what the picture alone costs in these figures.
void BM_PaintFrameOnly1080p(benchmark::State& state)
{
    paintFrames(state, {}, true);
}
BENCHMARK(BM_PaintFrameOnly1080p)->Unit(benchmark::kMillisecond);

QList<MatchEvent> longMatch()
{
    const QStringList titles{keys::goal + QStringLiteral(" (Central) \u00b7 Contre-attaque \u00b7 GB 1"),
                             keys::missedShot + QStringLiteral(" \u00b7 Attaque plac\u00e9e"),
                             keys::turnover + QStringLiteral(" (Passe) \u00b7 Zone: Pivot"),
                             keys::save,
                             keys::interception,
                             keys::foul + QStringLiteral(" (2 min)"),
                             keys::customPrefix + QStringLiteral("Passe d\u00e9cisive"),
                             keys::timeOut};
    QList<MatchEvent> events;
    for (int i = 0; i < 1500; ++i) {
        MatchEvent e;
        e.timestamp = std::chrono::milliseconds(i * 2400);
        e.team = i % 2 ? keys::away : keys::home;
        e.playerNumber = 1 + (i * 7) % 20;
        e.actionTitle = i == 750 ? keys::periodBreak : titles[i % titles.size()];
        e.videoPositionMs = i * 2400 + 1000;
        events.append(e);
    }
    return events;
}

// What one redraw of the actions tab works out: the filter, the chips and the model rows.
void BM_FilterActionList1500(benchmark::State& state)
{
    const QList<MatchEvent> events = longMatch();
    AnalysisActionModel model(events, {});
    const ActionFilter filters[] = {{}, {.teamFilter = keys::home, .phase = QStringLiteral("Contre-attaque")},
                                    {.player = 7, .action = keys::goal}};
    int i = 0;
    for (auto _ : state) {
        const ActionFilter& filter = filters[i++ % 3];
        model.setRows(filteredActionIndexes(events, filter));
        benchmark::DoNotOptimize(customActionTitlesInMatch(events));
        benchmark::DoNotOptimize(playerChoices(events, filter.teamFilter));
        benchmark::DoNotOptimize(matchHasPhaseTags(events));
    }
}
BENCHMARK(BM_FilterActionList1500)->Unit(benchmark::kMicrosecond);

QCoro::Task<> nothing()
{
    co_return;
}

// The screen's fields over the given lists, with texts of their own and callbacks that do nothing.
AnalysisScreenFields screenFields(const QList<MatchEvent>& events, const QList<VideoSequence>& sequences,
                                  const QList<VideoAnnotation>& annotations)
{
    return AnalysisScreenFields{
        .events = events,
        .homeTeamName = QStringLiteral("DOMICILE"),
        .awayTeamName = QStringLiteral("VISITEUR"),
        .displayTeam = [](const QString& t) { return t; },
        .eventLabel = [](const MatchEvent& e) { return e.actionTitle; },
        .eventColor = [](const MatchEvent&) { return 0xFF2ECC71u; },
        .eventIcon = [](const MatchEvent&) { return QStringLiteral("sports_handball"); },
        .formatDuration = [](std::chrono::milliseconds d) { return QString::number(d.count() / 1000); },
        .onVoiceNote = [](const MatchEvent&) { return nothing(); },
        .onPlayHighlights = [](QList<MatchEvent>) { return nothing(); },
        .videoSeekAvailable = true,
        .sequences = sequences,
        .annotations = annotations,
    };
}

// The whole screen refreshed after a chip tap, widgets included (first chip row rebuilt).
void BM_AnalysisScreenRefresh1500(benchmark::State& state)
{
    const QList<MatchEvent> events = longMatch();
    const QList<VideoSequence> sequences;
    const QList<VideoAnnotation> annotations;
    AnalysisScreen screen(screenFields(events, sequences, annotations));
    screen.resize(1280, 800);
    screen.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        screen.refresh();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_AnalysisScreenRefresh1500)->Unit(benchmark::kMillisecond);

// A received match whose every action has a player, a custom title and a sequence label of its
// own: each filter row holds as many values as the file carries.
struct ManyValuesMatch {
    QList<MatchEvent> events;
    QList<VideoSequence> sequences;
    QList<VideoAnnotation> annotations;

    explicit ManyValuesMatch(int distinct)
    {
        for (int i = 0; i < distinct; ++i) {
            MatchEvent e;
            e.timestamp = std::chrono::milliseconds(i * 1000);
            e.team = i % 2 ? keys::away : keys::home;
            e.playerNumber = 1 + i;
            e.actionTitle = keys::customPrefix + QStringLiteral("Action re\u00e7ue %1").arg(i);
            events.append(e);
            VideoSequence sequence;
            sequence.id = QString::number(i);
            sequence.label = QStringLiteral("\u00c9tiquette %1").arg(i);
            sequence.startMs = i * 1000;
            sequence.endMs = i * 1000 + 800;
            sequences.append(sequence);
        }
    }
};

// "Ouvrir l'analyse" on such a match: the screen built, shown, painted and idle, with the resident
// memory once it is open.
void BM_OpenAnalysisScreenManyValues(benchmark::State& state)
{
    const ManyValuesMatch match(int(state.range(0)));
    double rss = 0;
    int widgets = 0;
    for (auto _ : state) {
        auto screen = std::make_unique<AnalysisScreen>(screenFields(match.events, match.sequences, match.annotations));
        screen->resize(1280, 800);
        screen->show();
        bench::settle();
        screen->repaint();
        bench::settle();
        state.PauseTiming();
        rss = bench::residentMegabytes();
        widgets = int(screen->findChildren<QWidget*>().size());
        screen.reset();
        bench::settle();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = rss;
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_OpenAnalysisScreenManyValues)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runScreenBenchmarks(argc, argv);
}

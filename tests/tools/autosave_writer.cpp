// Autosaves a large match again and again into the data folder given as its argument, each
// time with one more event, and saves it into the library every few events, until it is
// killed. Prints "ready" once the first autosave and the first library save are on disk.
#include <QCoreApplication>

#include <cstdio>

#include "recording/main_screen_state.h"

using namespace kelvoran;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: autosave_writer DATA_FOLDER\n");
        return 2;
    }
    MainScreenState state;
    state.appDataDirectory = QString::fromLocal8Bit(argv[1]);
    state.isMatchStarted = true;
    state.homeNameField.setText(QStringLiteral("Mervaux"));
    state.awayNameField.setText(QStringLiteral("Orvanne"));
    for (int i = 0; i < 1500; ++i) {
        MatchEvent event;
        event.timestamp = std::chrono::milliseconds(i * 2400);
        event.team = i % 2 ? QStringLiteral("AWAY") : QStringLiteral("HOME");
        event.playerNumber = i % 16 + 1;
        event.actionTitle = QStringLiteral("\U0001F7E2 But (Aile D) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 12");
        event.capturedAt = 1767000000000LL + i;
        state.database.append(event);
    }
    for (int i = 0; i < 200; ++i) {
        VideoAnnotation annotation{QStringLiteral("anno_%1").arg(i), i * 1000, {}};
        for (int s = 0; s < 3; ++s) {
            DrawStroke stroke{QStringLiteral("freehand"), {}, 0xFFFFFFFF, std::nullopt, std::nullopt};
            for (int p = 0; p < 80; ++p)
                stroke.points.append(QPointF(p / 80.0, (p % 7) / 7.0));
            annotation.strokes.append(stroke);
        }
        state.annotations.append(annotation);
    }
    state.persistState();
    // The match of the previous run, if any, is the one saved again.
    const QList<SavedMatchRecord> saved = state.listSavedMatches();
    if (!saved.isEmpty())
        state.savedMatchId = saved.first().libraryId();
    state.savedMatchId = state.saveMatchToLibrary(state.savedMatchId);
    if (!state.savedMatchId)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    for (qint64 n = 0;; ++n) {
        MatchEvent event = state.database.last();
        event.timestamp += std::chrono::seconds(1);
        event.playerNumber = static_cast<int>(n % 99);
        state.database.append(event);
        state.homeScore = static_cast<int>(n % 1000);
        state.persistState();
        if (n % 4 == 0)
            state.saveMatchToLibrary(state.savedMatchId);
    }
}

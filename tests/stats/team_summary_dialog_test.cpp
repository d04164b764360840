/*
 * Checks the team summary dialog and the chart screen reached from it by reading the text of their
 * labels and pressing their buttons. A summary is computed from the fixture match and handed to a
 * dialog, whose answer a small coroutine stores for the test to wait on. One test goes the whole
 * way through MainScreenState instead: it opens the dialog, follows its button to the charts,
 * changes the match and returns to the root page. Where KELVORAN_SHOTS_DIR is set, pictures are
 * saved along the way, but no check depends on them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app_theme.h"
#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "stats/team_summary_dialog.h"
#include "stats/visual_stats_screen.h"
#include "support/match_fixture.h"
#include "support/test_support.h"
#include "ui/navigator.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

void saveShot(QWidget* widget, const QString& name)
{
    // With the variable unset or empty nothing is drawn. The result of save() is dropped, so a
    // failed write doesn't fail the test; the folder isn't created here and has to exist already.
    const QByteArray dir = qgetenv("KELVORAN_SHOTS_DIR");
    if (!dir.isEmpty())
        widget->grab().save(QString::fromUtf8(dir) + u'/' + name);
}

// The names go in with mixed case, while the tests expect them in capitals in the dialog title and
// on the chart screen.
void loadFixture(MainScreenState& state)
{
    loadFixtureInto(state, QStringLiteral("Handball Club \u00c9pinal"), QStringLiteral("AS Cr\u00e9teil"));
}

// Searches all levels below root and takes hidden labels too. Button captions aren't QLabels, so
// they have to be looked up with findButton or clickButton.
QStringList labelTexts(QWidget* root)
{
    QStringList texts;
    for (QLabel* l : root->findChildren<QLabel*>())
        texts.append(l->text());
    return texts;
}

// The flag is needed because an invalid QVariant is itself an answer: closing the dialog gives
// one, and without done it would look the same as no answer yet.
struct Answer {
    bool done = false;
    QVariant value;
};

// A QCoro task starts at once and runs on after the returned Task is dropped, so callers can
// ignore the result and drive the dialog themselves. Both pointers must stay valid until the
// dialog is answered. The value is stored before done is set, so whoever sees done can read it.
QCoro::Task<> askInto(AppDialog* dialog, Answer* out)
{
    out->value = co_await AppDialog::ask(dialog);
    out->done = true;
}

TeamSummary fixtureSummary(bool isHome)
{
    // Built at the first call and kept for the rest of the run, so the home and the away summary
    // come from the same match.
    static const MatchReportInput m = fullFixtureMatch();
    return computeTeamSummary({.events = m.events,
                               .isHome = isHome,
                               .displayName = isHome ? m.homeName : m.awayName,
                               .roster = isHome ? m.homeRoster : m.awayRoster,
                               .goalkeepers = isHome ? m.homeGoalies : m.awayGoalies,
                               .periodsCount = 2,
                               .customActions = m.customActions});
}

} // namespace

TEST(TeamSummaryDialog, ShowsTheFiguresItWasGiven)
{
    AppTheme::apply(*qApp);
    QWidget window;
    window.resize(1000, 1100);
    window.show();
    const TeamSummary summary = fixtureSummary(false);
    // The window is the parent and so owns the dialog; the test must not delete it. The last
    // argument says whether the video can be played from a chosen moment, which decides on the
    // playlist buttons.
    auto* dialog = new TeamSummaryDialog(&window, summary, false);
    Answer answer;
    askInto(dialog, &answer);
    ASSERT_EQ(waitForDialog(QStringLiteral("Bilan - ASSOCIATION SPORTIVE CR\u00c9TEIL")), dialog);
    saveShot(&window, QStringLiteral("team_summary_away.png"));

    const QStringList texts = labelTexts(dialog);
    EXPECT_TRUE(texts.contains(summary.reportText));
    // The texts must match whole labels, not parts of them. The goalkeeper's line counts one save
    // against six goals conceded: 1 / (1 + 6) is 14.3 %, shown as 14%.
    for (const QString& heading : {QStringLiteral("R\u00c9SUM\u00c9 \u00c9QUIPE"), QStringLiteral("GARDIENS"),
                                   QStringLiteral("PAR JOUEUR (match complet)"), QStringLiteral("MT1"), QStringLiteral("MT2"),
                                   QStringLiteral("Total"), QStringLiteral("Passe d\u00e9cisive"),
                                   QStringLiteral("Arr\u00eats : 1 / 7 (14%)")})
        EXPECT_TRUE(texts.contains(heading)) << heading.toStdString();
    // Header + seven built-in rows + one custom row.
    EXPECT_EQ(dialog->findChildren<QWidget*>(QStringLiteral("StatsTableRow")).size(), 9);
    // The match has its half-time break, so the figures are split into MT1 and MT2 and no note
    // about a missing break is needed.
    EXPECT_EQ(dialog->findChildren<QLabel*>(QStringLiteral("PeriodNote")).size(), 0);
    // No seekable video: no playlist button.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        EXPECT_FALSE(b->toolTip().startsWith(QStringLiteral("Playlist"))) << b->toolTip().toStdString();
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Fermer")));
    ASSERT_TRUE(waitUntil([&] { return answer.done; }));
    EXPECT_FALSE(answer.value.isValid());
}

TEST(TeamSummaryDialog, TotalCellIsAmberExceptInTheHeader)
{
    // The rows are made without a parent, so the test owns them and the unique_ptr frees them.
    std::unique_ptr<QWidget> header(TeamSummaryDialog::statsTableRow(QString(), {QStringLiteral("MT1")}, QStringLiteral("Total"), true));
    std::unique_ptr<QWidget> row(TeamSummaryDialog::statsTableRow(QStringLiteral("Buts"), {QStringLiteral("3")}, QStringLiteral("6")));
    auto total = [](QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("StatsTableTotal")); };
    // The text stops before the alpha value, so the opacity can change without breaking the test.
    EXPECT_FALSE(total(header.get())->styleSheet().contains(QStringLiteral("rgba(255,193,7")));
    EXPECT_TRUE(total(row.get())->styleSheet().contains(QStringLiteral("rgba(255,193,7")));
    EXPECT_TRUE(total(row.get())->font().bold());
    EXPECT_FALSE(row->findChildren<QLabel*>().first()->font().bold());
}

TEST(TeamSummaryDialog, PlaylistButtonAnswersThePlayerNumber)
{
    QWidget window;
    window.resize(900, 900);
    window.show();
    const TeamSummary summary = fixtureSummary(true);
    auto* dialog = new TeamSummaryDialog(&window, summary, true);
    Answer answer;
    askInto(dialog, &answer);
    ASSERT_TRUE(waitForDialog());
    QList<QPushButton*> playlists;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->toolTip().startsWith(QStringLiteral("Playlist vid\u00e9o du joueur ")))
            playlists.append(b);
    }
    ASSERT_EQ(playlists.size(), summary.players.size());
    // The buttons follow the order of the player cards, so index 2 is the third player of the home
    // roster, number 7. The same number has to come back as the answer below.
    EXPECT_EQ(playlists.at(2)->toolTip(), QStringLiteral("Playlist vid\u00e9o du joueur 7"));
    EXPECT_EQ(playlists.at(2)->accessibleName(), playlists.at(2)->toolTip());
    playlists.at(2)->click();
    ASSERT_TRUE(waitUntil([&] { return answer.done; }));
    EXPECT_EQ(answer.value, QVariant(7));
}

TEST(TeamSummaryDialog, StateOpensTheVisualStatisticsOnTheLiveList)
{
    AppTheme::apply(*qApp);
    Navigator navigator;
    navigator.resize(900, 1400);
    auto* root = new QWidget();
    navigator.setRoot(root);
    navigator.show();
    MainScreenState state;
    state.attachView(root);
    loadFixture(state);

    state.showPlayerStats(true);
    AppDialog* dialog = waitForDialog(QStringLiteral("Bilan - HANDBALL CLUB \u00c9PINAL"));
    ASSERT_TRUE(dialog);
    saveShot(&navigator, QStringLiteral("team_summary_home.png"));
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Voir en graphiques")));
    // The chart screen may come up only after the click has returned, so the test waits until it
    // is on top before casting and reading it.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<VisualStatsScreen*>(navigator.top()) != nullptr; }));
    auto* screen = qobject_cast<VisualStatsScreen*>(navigator.top());
    // Compares addresses, not contents: the screen must refer to the state's own list. With a
    // copy, the goal appended further down would never reach it.
    EXPECT_EQ(&screen->events, &state.database.list());
    EXPECT_EQ(screen->homeTeamName, QStringLiteral("HANDBALL CLUB \u00c9PINAL"));
    EXPECT_EQ(screen->awayTeamName, QStringLiteral("AS CR\u00c9TEIL"));
    QCoreApplication::processEvents();
    saveShot(screen, QStringLiteral("visual_stats.png"));
    // Grabbing the inner widget draws the whole page, including what lies outside the visible part
    // of the scroll area.
    if (auto* scroll = screen->findChild<QScrollArea*>()) {
        if (!qgetenv("KELVORAN_SHOTS_DIR").isEmpty())
            scroll->widget()->grab().save(QString::fromUtf8(qgetenv("KELVORAN_SHOTS_DIR")) + QStringLiteral("/visual_stats_full.png"));
    }

    const QStringList before = labelTexts(screen);
    for (const QString& t : {QStringLiteral("EFFICACIT\u00c9 DE TIR"), QStringLiteral("COMPARAISON DES \u00c9QUIPES"),
                             QStringLiteral("BUTEURS \u00b7 HANDBALL CLUB \u00c9PINAL"), QStringLiteral("BUTEURS \u00b7 AS CR\u00c9TEIL"),
                             QStringLiteral("FRISE CHRONOLOGIQUE"), QStringLiteral("MI-TEMPS 1"), QStringLiteral("MI-TEMPS 2"),
                             QStringLiteral("\u00b7 2 CA"), QStringLiteral("3 buts"), QStringLiteral("(75%)")})
        EXPECT_TRUE(before.contains(t)) << t.toStdString();
    EXPECT_TRUE(findButton(screen, QStringLiteral("Carte de tirs")));
    EXPECT_TRUE(findButton(screen, QStringLiteral("Statistiques gardien")));

    // The screen follows the live list at its next redraw.
    state.database.append(event(58, 0, keys::away, 2, keys::goal));
    // The labels are read straight after this call with no wait, so rebuild() has to redraw the
    // open screen before it returns. One goal must also give the singular "but".
    state.rebuild();
    EXPECT_TRUE(labelTexts(screen).contains(QStringLiteral("1 but")));

    navigator.pop();
    EXPECT_EQ(navigator.top(), root);
}

TEST(VisualStatsScreen, EmptyMatchShowsNoScorerAndNoTimeline)
{
    // The screen keeps a reference to the list, so the list is declared first and outlives it. A
    // break and a time-out are events, but neither a goal nor something the timeline shows.
    const QList<MatchEvent> events{event(30, 0, keys::referee, 0, keys::periodBreak), event(31, 0, keys::home, 0, keys::timeOut)};
    VisualStatsScreen screen(events, QStringLiteral("MON \u00c9QUIPE"), QStringLiteral("ADVERSAIRE"), {4, 7}, {});
    const QStringList texts = labelTexts(&screen);
    // Once for each team, whether its roster has players without a goal, as here for home, or is
    // empty, as for away.
    EXPECT_EQ(texts.count(QStringLiteral("Aucun but marqu\u00e9.")), 2);
    EXPECT_FALSE(texts.contains(QStringLiteral("FRISE CHRONOLOGIQUE")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Contre-attaque")));
}

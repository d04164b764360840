// The rest of a match day through the real main screen: the end of the match with the CSV,
// reopening the match from the library, the team summary then its charts, and the way home
// while the clock runs.
#include "journey_fixture.h"

#include <QDirIterator>

#include "library/saved_matches_screen.h"
#include "stats/visual_stats_screen.h"

using namespace kelvoran;
using namespace kelvoran::testing;

class MatchDayJourney : public JourneyTest {
protected:
    QWidget* appBarAction(AppBarAction action) { return screen->appBar()->actionWidget(action); }

    // Ends the match through its dialogs, with this export answer and then "Nouveau match".
    void endMatchExporting(const QString& exportAnswer)
    {
        QTest::mouseClick(appBarAction(AppBarAction::EndMatch), Qt::LeftButton);
        answer(QStringLiteral("Fin du match ?"), QStringLiteral("Terminer le match"));
        answer(QStringLiteral("Match sauvegard\u00e9"), QStringLiteral("Sans nom"));
        answer(QStringLiteral("Exporter le match ?"), exportAnswer);
        answer(QStringLiteral("Et maintenant ?"), QStringLiteral("Nouveau match"));
        ASSERT_TRUE(waitUntil([&] { return !state().isMatchStarted; }));
    }

    static QStringList filesUnder(const QString& folder, const QString& pattern)
    {
        QStringList out;
        QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out.append(it.next());
        return out;
    }
};

TEST_F(MatchDayJourney, EndOfMatchWithTheCsvThenReopeningFromTheLibrary)
{
    const QString desktop = QDir::homePath() + QStringLiteral("/Desktop");
    ASSERT_TRUE(QDir().mkpath(desktop));
    recordFirstHalf();
    const QStringList recorded = titles(state().database);
    endMatchExporting(QStringLiteral("CSV"));

    // The CSV of the five events lands on the desktop.
    ASSERT_TRUE(waitUntil([&] { return !filesUnder(desktop, QStringLiteral("Stats_Match_*.csv")).isEmpty(); }));
    const QString csv = filesUnder(desktop, QStringLiteral("Stats_Match_*.csv")).first();
    const QStringList lines = QString::fromUtf8(readWholeFile(csv).value_or(QByteArray())).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("Temps,Equipe,Joueur,Action"));
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("But"))) << lines.at(1).toStdString();

    // The reset kept the sides and cleared the match.
    EXPECT_TRUE(state().database.isEmpty());
    EXPECT_EQ(state().homeScore, 0);
    EXPECT_EQ(state().homeTeamName(), QStringLiteral("MERVAUX"));

    // "Mes matchs", then "Reprendre" on the saved match: the match is back on the live screen.
    QPushButton* library = findButton(screen->bottomBar(), QStringLiteral("Mes matchs"));
    ASSERT_NE(library, nullptr);
    QTest::mouseClick(library, Qt::LeftButton);
    SavedMatchesScreen* page = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (page = qobject_cast<SavedMatchesScreen*>(navigator->top())) != nullptr; }));
    ASSERT_EQ(page->matches().size(), 1);
    page->onContinue(page->matches().first());
    ASSERT_TRUE(waitUntil([&] { return state().isMatchStarted && navigator->top() == screen; }));
    EXPECT_EQ(titles(state().database), recorded);
    EXPECT_EQ(state().homeScore, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(historyCards().size(), recorded.size());
}

TEST_F(MatchDayJourney, TheTeamSummaryThenItsCharts)
{
    setupAndLaunch();
    recordHomeGoal();
    QTest::mouseClick(panelButton(true, QStringLiteral("Bilan")), Qt::LeftButton);
    answer(QStringLiteral("Bilan - MERVAUX"), QStringLiteral("Voir en graphiques"));
    VisualStatsScreen* charts = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (charts = qobject_cast<VisualStatsScreen*>(navigator->top())) != nullptr; }));
    EXPECT_TRUE(charts->isVisible());

    // "Retour" leads back to the live screen, where the match goes on.
    QPushButton* back = named<QPushButton>(charts, QStringLiteral("Retour"));
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return navigator->top() == screen; }));
    EXPECT_EQ(state().database.size(), 1);
}

TEST_F(MatchDayJourney, HomeWithTheClockRunningKeepsTheMatchInTheLibrary)
{
    setupAndLaunch();
    clickPlayPause();
    recordHomeGoal();
    ASSERT_TRUE(state().isClockRunning);
    QTest::mouseClick(appBarAction(AppBarAction::ReturnHome), Qt::LeftButton);
    answer(QStringLiteral("Revenir \u00e0 l'accueil ?"), QStringLiteral("Revenir \u00e0 l'accueil"));
    ASSERT_TRUE(waitUntil([&] { return !state().isMatchStarted; }));
    EXPECT_FALSE(state().isClockRunning);
    EXPECT_TRUE(state().database.isEmpty());
    const QList<SavedMatchRecord> saved = state().listSavedMatches();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().homeTeamName(), QStringLiteral("MERVAUX"));
    EXPECT_EQ(saved.first().eventCount(), 1);
}

/*
 * Lays out the shot map page from the current selections: filter chips on top, then the map, its
 * legend, the totals and a table by zone. The whole state is filter_ and density_. Each chip hands
 * its change of one of them to select(), and fillContent reads both, computes the figures from the
 * event list and creates the widgets to match. No figure is stored in the screen, so what is shown
 * follows from the events and these two fields alone.
 */
#include "stats/shot_map_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app_theme.h"
#include "match/court_geometry.h"
#include "stats/shot_map_painter.h"
#include "stats/stats_page.h"
#include "stats/stats_rules.h"
#include "ui/pill_chip.h"

namespace kelvoran {

namespace {

using statsPage::chipRow;
using statsPage::label;


} // namespace

// The event list is kept by reference and must outlive the screen, while names and rosters are
// moved into members. refresh() comes last because fillContent needs those members and the filter,
// and because a virtual call made from the base constructor would not reach this class's override.
ShotMapScreen::ShotMapScreen(const QList<MatchEvent>& eventList, QString homeName, QString awayName, QList<int> homeNumbers,
                             QList<int> awayNumbers, QWidget* parent)
    : StatsScrollPage(QStringLiteral("Carte de tirs"), eventList, parent)
    , events(eventList)
    , homeTeamName(std::move(homeName))
    , awayTeamName(std::move(awayName))
    , homeRoster(std::move(homeNumbers))
    , awayRoster(std::move(awayNumbers))
{
    setObjectName(QStringLiteral("ShotMapScreen"));
    filter_.team = homeTeamKey;
    refresh();
}

void ShotMapScreen::fillContent(QVBoxLayout* column)
{
    // Computed once per run, so that the chips, map, totals and table below all describe the same
    // selection.
    const ShotMapFigures figures = computeShotMap(events, homeRoster, awayRoster, filter_);

    column->addWidget(statsPage::sectionTitle(QStringLiteral("\u00c9quipe")));
    QList<PillChip*> teams;
    for (const auto& [key, name] : {std::pair{homeTeamKey, homeTeamName}, std::pair{awayTeamKey, awayTeamName}}) {
        // The lambdas hold their own copy of the key: the list of pairs is gone after the loop,
        // while the chip may be tapped much later.
        teams.append(statsPage::chip(name, filter_.team == key, [this, key = key] {
            select([this, key] {
                filter_.team = key;
                // A shirt number belongs to one roster. Kept across a change of team, it would
                // silently filter the other team by that number. Phase and zone mean the same for
                // both teams and stay.
                filter_.player.reset();
            });
        }));
    }
    column->addWidget(chipRow(teams));

    column->addWidget(statsPage::sectionTitle(QStringLiteral("Joueur")));
    QList<PillChip*> players{statsPage::chip(QStringLiteral("Tous"), !filter_.player, [this] {
        select([this] { filter_.player.reset(); });
    })};
    for (int number : figures.players) {
        // An empty optional equals no number, so with no player chosen only the first chip is lit.
        players.append(statsPage::chip(QStringLiteral("#%1").arg(number), filter_.player == number, [this, number] {
            select([this, number] { filter_.player = number; });
        }));
    }
    column->addWidget(chipRow(players));

    if (figures.hasPhase) {
        column->addWidget(statsPage::sectionTitle(QStringLiteral("Phase de jeu")));
        QList<PillChip*> phases;
        // The second text of each pair is what computeShotMap looks for in the titles, after a
        // middle dot and a space. It must match the recorded tag letter for letter, accents
        // included, whatever the chip itself displays.
        for (const auto& [text, value] : {std::pair{QStringLiteral("Toutes"), QStringLiteral("all")},
                                          std::pair{QStringLiteral("Contre-attaque"), QStringLiteral("Contre-attaque")},
                                          std::pair{QStringLiteral("Attaque plac\u00e9e"), QStringLiteral("Attaque plac\u00e9e")}}) {
            phases.append(statsPage::chip(text, filter_.phase == value, [this, value = value] {
                select([this, value] { filter_.phase = value; });
            }));
        }
        column->addWidget(chipRow(phases));
    }

    column->addWidget(statsPage::sectionTitle(QStringLiteral("Secteur de tir")));
    QList<PillChip*> zones{statsPage::chip(QStringLiteral("Tous"), filter_.zone == QStringLiteral("all"), [this] {
        select([this] { filter_.zone = QStringLiteral("all"); });
    })};
    // The chip text doubles as the filter value, which computeShotMap looks up in the same
    // courtZones() list.
    for (const QString& zone : courtZones()) {
        zones.append(statsPage::chip(zone, filter_.zone == zone, [this, zone] {
            select([this, zone] { filter_.zone = zone; });
        }));
    }
    column->addWidget(chipRow(zones));

    column->addWidget(statsPage::sectionTitle(QStringLiteral("Affichage")));
    column->addWidget(chipRow({
        statsPage::chip(QStringLiteral("Efficacit\u00e9"), !density_, [this] { select([this] { density_ = false; }); }),
        statsPage::chip(QStringLiteral("Densit\u00e9"), density_, [this] { select([this] { density_ = true; }); }),
    }));

    column->addSpacing(8);
    // canvas_ is set anew at each run, so a pointer obtained earlier from canvas() does not refer
    // to this widget.
    canvas_ = new ShotMapCanvas();
    // Both data sets are passed in either view, and densityMode tells the painter which to use.
    // Designated initialisers must follow the order in which the fields are declared.
    canvas_->setPainter({.shotPoints = figures.points, .zoneEfficiency = figures.zoneEfficiency, .densityMode = density_});
    // The map is only painted, so this text is what a screen reader can announce. It gives the
    // number of plotted shots, which may be lower than the total on the card.
    canvas_->setAccessibleName(QStringLiteral("Carte de tirs (%1) : %2 tir(s) affich\u00e9(s)")
                                   .arg(density_ ? QStringLiteral("densit\u00e9") : QStringLiteral("efficacit\u00e9"))
                                   .arg(figures.points.size()));
    column->addWidget(canvas_);

    // The dots for goals and misses belong to the efficiency view; the heat map does not tell them
    // apart.
    if (!density_) {
        auto* legend = new QHBoxLayout();
        legend->setSpacing(18);
        legend->addStretch(1);
        legend->addWidget(statsPage::legendDot(0xFF2ECC71, QStringLiteral("But"), 11));
        legend->addWidget(statsPage::legendDot(0xFFE74C3C, QStringLiteral("Tir rat\u00e9"), 11));
        legend->addStretch(1);
        column->addLayout(legend);
    }
    column->addWidget(statsPage::centredText(density_ ? QStringLiteral("Plus c'est rouge, plus les tirs sont concentr\u00e9s")
                                             : QStringLiteral("Fond color\u00e9 : efficacit\u00e9 de la zone"),
                                             12));
    // Can only appear while all zones are shown, since choosing a zone makes the hidden count 0.
    if (figures.hidden > 0) {
        column->addWidget(statsPage::centredText(QStringLiteral("(%1 tir(s) sans position ne sont pas affich\u00e9s)").arg(figures.hidden), 11));
    }

    column->addSpacing(8);
    column->addWidget(statsPage::totalsCard(filter_.player ? QStringLiteral("Joueur #%1").arg(*filter_.player) : QStringLiteral("Total \u00e9quipe"),
                                      shotTotalsText(figures.goals, figures.total)));

    column->addWidget(statsPage::sectionTitle(QStringLiteral("Efficacit\u00e9 par zone")));
    QList<statsPage::TableRow> rows;
    // Lists all zones even when one is selected. The loop needs courtZones() to hold at least
    // courtZoneCount names, in the order of the figure arrays.
    for (int z = 0; z < courtZoneCount; ++z) {
        const int shots = figures.zoneShots[std::size_t(z)];
        const int goals = figures.zoneGoals[std::size_t(z)];
        // A zone without shots would round to 0 % and be rated red like a zone of misses, so it
        // gets the neutral colour instead. With 3 goals from 5 shots the rate is 60 and the row
        // turns green.
        const quint32 color = shots == 0 ? colors::secondaryText : ratingColor(roundedPercent(goals, shots));
        rows.append({courtZones().at(z), zoneRowText(goals, shots), color});
    }
    column->addWidget(statsPage::zoneTable(rows));
    column->addStretch(1);
}

} // namespace kelvoran

/*
 * Lets the user pick a team and a goalkeeper, then shows the share of shots saved per goal zone as
 * a painted grid and as a table. The screen stores just that choice; fillContent derives the
 * figures anew from the event list it refers to and builds the widgets from them. The grid
 * receives finished figures and never reads events. Chips change the choice inside the base page's
 * select.
 */
#include "stats/goalkeeper_map_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

#include "app_theme.h"
#include "match/court_geometry.h"
#include "stats/stats_page.h"
#include "stats/stats_rules.h"
#include "ui/pill_chip.h"

namespace kelvoran {

namespace {

using statsPage::label;

constexpr double goalAspectRatio = 1.6;
constexpr quint32 goalFrameColor = 0xFF9DB3D4;


} // namespace

// The figures are copied because the caller's are a local of fillContent, gone long before the
// grid is painted. As the copy does not change afterwards, the spoken description can be built
// once here. A zone without shots gets a dash, since 0% would mean that every shot there went in.
GoalSaveGrid::GoalSaveGrid(const GoalkeeperFigures& figures, QWidget* parent) : QWidget(parent), figures_(figures)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QStringList parts;
    for (int i = 0; i < goalZoneCount; ++i) {
        const int saves = figures_.zoneSaves[std::size_t(i)];
        const int whole = saves + figures_.zoneGoals[std::size_t(i)];
        parts.append(goalZoneKey(i / 3, i % 3) + QStringLiteral(" ")
                     + (whole == 0 ? QStringLiteral("\u2014") : QStringLiteral("%1%").arg(roundedPercent(saves, whole))));
    }
    setAccessibleName(QStringLiteral("Cage : ") + parts.join(QStringLiteral(", ")));
}

int GoalSaveGrid::heightForWidth(int width) const
{
    // Keeps the goal's proportions: a width of 480 gives 480 / 1.6 = 300.
    return int(std::lround(width / goalAspectRatio));
}

QSize GoalSaveGrid::sizeHint() const
{
    return {480, heightForWidth(480)};
}

void GoalSaveGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half of the 3-pixel pen lies outside the line it follows, so 1.5 pixels are kept free on
    // each side to stop the border being clipped.
    const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPen border(argb(goalFrameColor));
    border.setWidthF(3);
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 8, 8);

    constexpr double inset = 7;
    constexpr double gap = 4;
    const QRectF inner = frame.adjusted(inset, inset, -inset, -inset);
    // Three cells share what two gaps leave. At 480 x 300 the inner area is 463 x 283, so a cell
    // measures about 151.7 x 91.7.
    const double cellWidth = (inner.width() - 2 * gap) / 3;
    const double cellHeight = (inner.height() - 2 * gap) / 3;
    // The text follows the cell height within limits: 91.7 * 0.32 is about 29.3 and is cut to 26,
    // while very small cells stay at 12.
    p.setFont(AppTheme::uiFont(std::clamp(cellHeight * 0.32, 12.0, 26.0), QFont::Bold));
    for (int i = 0; i < goalZoneCount; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        const QRectF cell(inner.left() + column * (cellWidth + gap), inner.top() + row * (cellHeight + gap), cellWidth, cellHeight);
        const int saves = figures_.zoneSaves[std::size_t(i)];
        const int whole = saves + figures_.zoneGoals[std::size_t(i)];
        QColor fill = argb(colors::card);
        QString text = QStringLiteral("\u2014");
        if (whole > 0) {
            const int percent = roundedPercent(saves, whole);
            fill = argb(ratingColor(percent));
            fill.setAlphaF(0.28f);
            text = QStringLiteral("%1%").arg(percent);
        }
        QPainterPath path;
        path.addRoundedRect(cell, 6, 6);
        // fillPath draws no outline, so the pen left from the border or the previous text does not
        // show around the cell.
        p.fillPath(path, fill);
        p.setPen(Qt::white);
        p.drawText(cell, Qt::AlignCenter, text);
    }
}

// The list must outlive this screen, because events refers to it instead of copying it. team_ can
// start from homeTeamKey since that member is declared earlier and is therefore already set. The
// first refresh waits for the constructor body, when the members fillContent reads exist.
GoalkeeperMapScreen::GoalkeeperMapScreen(const QList<MatchEvent>& eventList, QString homeName, QString awayName, QWidget* parent)
    : StatsScrollPage(QStringLiteral("Statistiques gardien"), eventList, parent)
    , events(eventList)
    , homeTeamName(std::move(homeName))
    , awayTeamName(std::move(awayName))
    , team_(homeTeamKey)
{
    setObjectName(QStringLiteral("GoalkeeperMapScreen"));
    refresh();
}

void GoalkeeperMapScreen::fillContent(QVBoxLayout* column)
{
    const GoalkeeperFigures figures = computeGoalkeeperMap(events, team_, player_);

    column->addWidget(statsPage::sectionTitle(QStringLiteral("\u00c9quipe")));
    QList<PillChip*> teams;
    // The pairs live only as long as the loop, so each chip captures its own copy of the key.
    for (const auto& [key, name] : {std::pair{homeTeamKey, homeTeamName}, std::pair{awayTeamKey, awayTeamName}}) {
        teams.append(statsPage::chip(name, team_ == key, [this, key = key] {
            select([this, key] {
                team_ = key;
                // A shirt number means something only within its team; keeping it would filter the
                // other team by a number it may not have.
                player_.reset();
            });
        }));
    }
    column->addWidget(statsPage::chipRow(teams));

    if (figures.goalies.size() > 1) {
        column->addWidget(statsPage::sectionTitle(QStringLiteral("Gardien")));
        QList<PillChip*> goalies{statsPage::chip(QStringLiteral("Tous"), !player_, [this] { select([this] { player_.reset(); }); })};
        for (int number : figures.goalies) {
            goalies.append(statsPage::chip(QStringLiteral("#%1").arg(number), player_ == number, [this, number] {
                select([this, number] { player_ = number; });
            }));
        }
        column->addWidget(statsPage::chipRow(goalies));
    }

    // Goals that name no goalkeeper do not help here: with five such goals and no save, the page
    // ends at this message although conceded is 5.
    if (figures.goalies.isEmpty()) {
        column->addSpacing(24);
        column->addWidget(statsPage::centredText(QStringLiteral("Aucun gardien identifi\u00e9 pour cette \u00e9quipe."), 14));
        column->addStretch(1);
        return;
    }

    column->addSpacing(10);
    column->addWidget(new GoalSaveGrid(figures));
    column->addWidget(statsPage::centredText(QStringLiteral("Fond color\u00e9 : % d'arr\u00eats dans la zone"), 12));
    if (figures.withoutZone > 0) {
        column->addWidget(statsPage::centredText(QStringLiteral("(%1 tir(s) sans zone ne sont pas affich\u00e9s)").arg(figures.withoutZone), 11));
    }
    column->addSpacing(8);
    // These totals include shots without a zone, so they can exceed the sum of the table below.
    column->addWidget(statsPage::totalsCard(player_ ? QStringLiteral("Gardien #%1").arg(*player_) : QStringLiteral("Total \u00e9quipe"),
                                            goalkeeperTotalsText(figures.saves, figures.faced())));

    column->addWidget(statsPage::sectionTitle(QStringLiteral("Arr\u00eats par zone")));
    QList<statsPage::TableRow> rows;
    for (int i = 0; i < goalZoneCount; ++i) {
        const int saves = figures.zoneSaves[std::size_t(i)];
        const int whole = saves + figures.zoneGoals[std::size_t(i)];
        // A zone without shots takes the neutral text colour, as there is no percentage to rate.
        rows.append({goalZoneKey(i / 3, i % 3), zoneRowText(saves, whole),
                     whole == 0 ? colors::secondaryText : ratingColor(roundedPercent(saves, whole))});
    }
    column->addWidget(statsPage::zoneTable(rows));
    column->addStretch(1);
}

} // namespace kelvoran

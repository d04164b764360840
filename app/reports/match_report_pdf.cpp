/*
 * Lays out the match report as a list of blocks and renders it to PDF bytes. matchReportBlocks()
 * sets the order of the sections, the helpers above it turn one piece of data into one block, and
 * the figures come from the functions of the team report. Events are matched by the team keys,
 * while the team names serve as labels. Nothing is kept between calls.
 */
#include "reports/match_report_pdf.h"

#include "match/action_keys.h"
#include "reports/team_report.h"

namespace kelvoran {

namespace {

using namespace pdf;

// The legend, the bars and the numbers beside them share these two team colours, so the legend
// stays right when one is changed. The values are written as alpha, red, green, blue.
const QColor homeColor = QColor::fromRgba(0xFF2ECC71);
const QColor awayColor = QColor::fromRgba(0xFFE74C3C);
const QColor trackColor = QColor::fromRgba(0xFFE0E0E0);
const QColor greyText = QColor::fromRgba(0xFF616161);
const QColor lightGreyText = QColor::fromRgba(0xFF757575);
const QColor summaryBackground = QColor::fromRgba(0xFFEEEEEE);
const QString dash = QStringLiteral("\u2014");

BlockPtr sectionHeading(const QString& title)
{
    return heading(title, {14, true});
}

BlockPtr scorerBlock(const QString& title, const ScorerList& scorers)
{
    QList<BlockPtr> lines{heading(title, {13, true})};
    // An empty list shows a dash, so the column does not look cut off under its heading.
    if (scorers.isEmpty())
        lines.append(text(dash, {11}));
    for (const auto& [number, goals] : sortedScorers(scorers))
        lines.append(text(scorerLine(number, goals), {11}));
    return column(lines, 2);
}

BlockPtr cardBlock(const QString& title, const QList<MatchEvent>& cards)
{
    QList<BlockPtr> lines{heading(title, {13, true})};
    if (cards.isEmpty())
        lines.append(text(dash, {11}));
    for (const MatchEvent& card : cards)
        lines.append(text(cardLine(card), {11}));
    return column(lines, 2);
}

// Two parts of one bar half with weights; a part of weight 0 is left out.
BlockPtr barHalf(const QColor& first, int firstWeight, const QColor& second, int secondWeight, double height)
{
    // The weights share out the width: 75 and 25 split it three to one. Leaving out a part of
    // weight 0 means that an empty or full bar is drawn in a single colour.
    QList<RowItem> parts;
    if (firstWeight > 0)
        parts.append({box(-1, height, first), double(firstWeight)});
    if (secondWeight > 0)
        parts.append({box(-1, height, second), double(secondWeight)});
    return row(parts);
}

// Draws one figure as two bars that grow outwards from the middle, with the home side on the left.
// The weights from compareBarWeights() are parts of 100, and the grey track takes up the rest of
// each half.
BlockPtr compareBar(const CompareBarRow& bar)
{
    const auto [h, a] = compareBarWeights(bar.home, bar.away);
    // In the left half the track comes first, so the colour touches the middle; the right half is
    // the other way round. With h = 60 the left half is 40 grey, then 60 green. Both numbers get
    // the same width of 24, which keeps the middle in the same place from row to row.
    const BlockPtr bars = row(
        {
            {text(QString::number(bar.home), {10, true, homeColor}, Qt::AlignRight), 0, 24},
            {barHalf(trackColor, 100 - h, homeColor, h, 10), 1},
            {barHalf(awayColor, a, trackColor, 100 - a, 10), 1},
            {text(QString::number(bar.away), {10, true, awayColor}), 0, 24},
        },
        4);
    return padded(column({text(bar.caption, {9, false, greyText}, Qt::AlignHCenter), bars}, 2), 4, 4);
}

BlockPtr scorerBars(const QString& title, const ScorerList& scorers, const QColor& color)
{
    QList<BlockPtr> lines{text(title, {12, true})};
    // This return also protects the call to first() below, which needs at least one entry.
    if (scorers.isEmpty()) {
        lines.append(text(QStringLiteral("Aucun but"), {10, false, greyText}));
        return column(lines, 4);
    }
    const ScorerList sorted = sortedScorers(scorers);
    // The first scorer's goals set the scale for the bars, so this relies on sortedScorers()
    // putting the top scorer first.
    const int top = sorted.first().second;
    for (const auto& [number, goals] : sorted) {
        const int p = scorerBarWeight(goals, top);
        // The fixed width for the shirt number lets the bars of all rows start at the same point.
        lines.append(padded(row({
                                    {text(u'#' + QString::number(number), {9}), 0, 22},
                                    {barHalf(color, p, trackColor, 100 - p, 9), 1},
                                    {spacer(0), 0, 6},
                                    {text(QString::number(goals), {9, true})},
                                }),
                            2, 2));
    }
    return column(lines, 4);
}

BlockPtr legend(const QString& homeName, const QString& awayName)
{
    // Each name has half the width (long names wrap instead of running off the page); the
    // away square sits over the middle of the bars below.
    return row(
        {
            {box(9, 9, homeColor)},
            {text(homeName, {9}), 1},
            {box(9, 9, awayColor)},
            {text(awayName, {9}), 1},
        },
        4);
}

BlockPtr titledTable(const QString& name, const ReportTable& table)
{
    // The parameter hides the function of the same name, hence pdf::table.
    return column({heading(name, {12, true}), spacer(4), pdf::table(table.header, table.rows, table.firstColumnLeft)});
}

} // namespace

// Builds the report from top to bottom. Sections on phases, shot zones and goalkeepers appear only
// if there is something to base them on; the others are always there, with a dash or a short text
// in place of missing data.
QList<BlockPtr> matchReportBlocks(const MatchReportInput& in)
{
    const QList<MatchEvent>& events = in.events;
    QList<BlockPtr> blocks;
    blocks.append(text(QStringLiteral("Feuille de match"), {20, true}));
    blocks.append(spacer(4));
    blocks.append(text(reportDateLine(in.exportedAt), {10, false, greyText}));
    blocks.append(divider(10));
    blocks.append(text(reportScoreLine(in), {18, true}));
    blocks.append(spacer(6));
    blocks.append(text(reportFirstPeriodLine(events), {12}));
    blocks.append(spacer(12));
    // This summary is made for the home side, from its key, name and roster.
    blocks.append(roundedBox(text(generateTeamReport(events, keys::home, in.homeName, in.homeRoster), {11}),
                             summaryBackground, 6, 10));
    blocks.append(spacer(16));

    // Worked out once and used twice: for the written lists here and for the bars further down.
    const ScorerList homeScorers = scorersFor(events, keys::home);
    const ScorerList awayScorers = scorersFor(events, keys::away);
    // Equal weights give each team half the width, and top alignment keeps the headings level when
    // one list is longer.
    blocks.append(row({{scorerBlock(QStringLiteral("Buteurs ") + in.homeName, homeScorers), 1},
                       {scorerBlock(QStringLiteral("Buteurs ") + in.awayName, awayScorers), 1}},
                      16, CrossAlignment::Top));
    blocks.append(spacer(16));

    blocks.append(sectionHeading(QStringLiteral("Discipline")));
    blocks.append(spacer(6));
    blocks.append(row({{cardBlock(in.homeName, cardsFor(events, keys::home)), 1},
                       {cardBlock(in.awayName, cardsFor(events, keys::away)), 1}},
                      16, CrossAlignment::Top));

    blocks.append(divider(12));
    blocks.append(sectionHeading(QStringLiteral("Statistiques visuelles")));
    blocks.append(spacer(6));
    blocks.append(legend(in.homeName, in.awayName));
    blocks.append(spacer(4));
    for (const CompareBarRow& bar : compareBarRows(events, in.customActions))
        blocks.append(compareBar(bar));
    blocks.append(spacer(10));
    blocks.append(row({{scorerBars(QStringLiteral("Buteurs ") + in.homeName, homeScorers, homeColor), 1},
                       {scorerBars(QStringLiteral("Buteurs ") + in.awayName, awayScorers, awayColor), 1}},
                      20, CrossAlignment::Top));

    blocks.append(divider(12));
    blocks.append(sectionHeading(QStringLiteral("D\u00e9tail par mi-temps")));
    blocks.append(spacer(8));
    blocks.append(titledTable(in.homeName, halfTimeTable(events, keys::home, in.customActions)));
    blocks.append(spacer(12));
    blocks.append(titledTable(in.awayName, halfTimeTable(events, keys::away, in.customActions)));

    // The test covers the events of both teams, so one team may still have no table. Its title is
    // then left out too, since titledTable() adds both.
    if (reportHasPhases(events)) {
        blocks.append(divider(12));
        blocks.append(sectionHeading(QStringLiteral("Phase de jeu")));
        blocks.append(spacer(8));
        // The first key is the team and the second its opponent; for the away table both are
        // swapped. The goalkeeper tables follow the same order.
        if (auto t = phaseTable(events, keys::home, keys::away))
            blocks.append(titledTable(in.homeName, *t));
        blocks.append(spacer(12));
        if (auto t = phaseTable(events, keys::away, keys::home))
            blocks.append(titledTable(in.awayName, *t));
    }

    if (reportHasPositions(events)) {
        blocks.append(divider(12));
        blocks.append(sectionHeading(QStringLiteral("Efficacit\u00e9 par zone de tir")));
        blocks.append(spacer(8));
        if (auto t = zoneEfficiencyTable(events, keys::home))
            blocks.append(titledTable(in.homeName, *t));
        blocks.append(spacer(12));
        if (auto t = zoneEfficiencyTable(events, keys::away))
            blocks.append(titledTable(in.awayName, *t));
    }

    // Depends on the goalkeepers entered for the match and not on the events: one on either side
    // is enough for the heading.
    if (!in.homeGoalies.isEmpty() || !in.awayGoalies.isEmpty()) {
        blocks.append(divider(12));
        blocks.append(sectionHeading(QStringLiteral("Gardiens")));
        blocks.append(spacer(8));
        if (auto t = goalkeeperTable(events, keys::home, keys::away, in.homeGoalies))
            blocks.append(titledTable(in.homeName, *t));
        blocks.append(spacer(12));
        if (auto t = goalkeeperTable(events, keys::away, keys::home, in.awayGoalies))
            blocks.append(titledTable(in.awayName, *t));
    }

    blocks.append(divider(12));
    blocks.append(sectionHeading(QStringLiteral("D\u00e9tail par joueur")));
    blocks.append(spacer(8));
    // Unlike the optional tables above, a team without player figures keeps its name here,
    // followed by a line saying that there are no players.
    auto playerTable = [&](const QString& name, const QString& team, const QList<int>& roster) {
        if (auto t = playerStatsTable(events, team, roster))
            return titledTable(name, *t);
        return column({heading(name, {12, true}), spacer(4), text(QStringLiteral("Aucun joueur."), {10, false, greyText})});
    };
    blocks.append(playerTable(in.homeName, keys::home, in.homeRoster));
    blocks.append(spacer(12));
    blocks.append(playerTable(in.awayName, keys::away, in.awayRoster));

    blocks.append(spacer(16));
    // Counts the whole event list, both teams together, whether or not an event shows up in a
    // table.
    blocks.append(text(QString::number(events.size()) + QStringLiteral(" action(s) au total"), {9, false, lightGreyText}));
    return blocks;
}

// Kept apart from the layout, so the blocks can be built and looked at without rendering.
// Exceptions are not caught here; they go to the caller.
QByteArray matchReportPdf(const MatchReportInput& input)
{
    return pdf::renderPdf(matchReportBlocks(input), {}, QStringLiteral("Feuille de match"));
}

} // namespace kelvoran

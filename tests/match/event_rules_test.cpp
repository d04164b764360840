/*
 * Pins down the functions that read an event's title and team and turn them into cleaned text,
 * labels, icons, colours, counts and periods. The tests are mostly tables of input and exact
 * expected value, so a changed emoji, accent or space in a key shows up as a failure. A title
 * starts with a key that says what kind of action it is, and details follow in brackets or after
 * middle dots. User-defined actions are not known to the functions; they are passed in as a list
 * beside the events. The tests share no state.
 */
#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "match/action_meta.h"
#include "match/event_rules.h"

using namespace kelvoran;
using namespace std::chrono_literals;

namespace {

// The clock, video, shot and capture fields keep the defaults of MatchEvent, so events from here
// differ only by team, title and player.
MatchEvent ev(const QString& team, const QString& title, int number = 0)
{
    MatchEvent e;
    e.team = team;
    e.actionTitle = title;
    e.playerNumber = number;
    return e;
}

CustomActionMeta exclusion()
{
    // No space is added between prefix and name because customPrefix brings its own.
    return {keys::customPrefix + QStringLiteral("Exclusion 2 min"), QStringLiteral("Exclusion 2 min"), 0xFF9B59B6};
}

} // namespace

TEST(TitleKeys, BytesAreExact)
{
    struct Case {
        QString key;
        QList<char32_t> codepoints;
    };
    // U+FE0F is part of some keys and absent from others. Turnover and foul share the same two
    // code points, as do the two breaks, so the emoji alone cannot identify an action.
    const Case cases[] = {
        {keys::goal, {0x1F7E2}},
        {keys::missedShot, {0x1F534}},
        {keys::turnover, {0x26A0, 0xFE0F}},
        {keys::save, {0x1F6E1, 0xFE0F}},
        {keys::interception, {0x26A1}},
        {keys::foul, {0x26A0, 0xFE0F}},
        {keys::periodBreak, {0x23F8, 0xFE0F}},
        {keys::laterPeriodBreak, {0x23F8, 0xFE0F}},
        {keys::timeOut, {0x23F1, 0xFE0F}},
        {keys::customPrefix, {0x1F3F7, 0xFE0F}},
    };
    for (const Case& c : cases) {
        // Emoji above U+FFFF take two UTF-16 units, so indexing the QString itself would compare
        // surrogate halves instead of code points.
        const QList<uint> ucs4 = c.key.toUcs4();
        const qsizetype n = c.codepoints.size();
        // Must be fatal: the check after the loop reads ucs4[n], which needs at least one code
        // point beyond the listed ones.
        ASSERT_GT(ucs4.size(), n);
        for (qsizetype i = 0; i < n; ++i)
            EXPECT_EQ(ucs4[i], c.codepoints[i]) << c.key.toStdString();
        // The space right after the listed code points also proves that no extra variation
        // selector hides there, for example behind the goal's single U+1F7E2.
        EXPECT_EQ(ucs4[n], uint(' ')) << c.key.toStdString();
    }
    EXPECT_EQ(keys::missedShot.toUtf8(), QByteArray("\xF0\x9F\x94\xB4 Tir Rat\xC3\xA9"));
    // The later title begins with the whole first title. A prefix test for the first break
    // therefore matches both, and code that tells them apart has to look at the longer one first.
    EXPECT_EQ(keys::laterPeriodBreak, keys::periodBreak + QStringLiteral(" 2"));
}

TEST(ActionMeta, TableHasSixRowsInOrder)
{
    const auto& table = builtInActions();
    // Labels are spelt apart from the keys: the key says "Tir Raté" and "Perte de Balle", the
    // label "Tir raté" and "Perte de balle".
    const QStringList labels = {QStringLiteral("But"), QStringLiteral("Tir rat\u00e9"), QStringLiteral("Perte de balle"),
                                QStringLiteral("Arr\u00eat gardien"), QStringLiteral("Interception"), QStringLiteral("Faute")};
    const QStringList iconNames = {QStringLiteral("sports_handball"), QStringLiteral("gps_off"), QStringLiteral("swap_horiz"),
                                   QStringLiteral("shield"), QStringLiteral("flash_on"), QStringLiteral("report_problem")};
    const quint32 colors[] = {0xFF27AE60, 0xFFE74C3C, 0xFFE67E22, 0xFF3498DB, 0xFF9B59B6, 0xFF607D8B};
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].label, labels[static_cast<qsizetype>(i)]);
        EXPECT_EQ(table[i].icon, iconNames[static_cast<qsizetype>(i)]);
        EXPECT_EQ(table[i].color, colors[i]);
    }
    EXPECT_EQ(table[0].key, keys::goal);
    EXPECT_EQ(table[5].key, keys::foul);
}

TEST(CleanActionName, KeepsOnlyTheAllowedCharacters)
{
    // Characters outside the allowed set are removed, not replaced, and the spaces around them
    // stay. That is why " · " leaves two spaces and "Cage: Haut G" becomes "Cage Haut G", while
    // the blank behind the leading emoji is gone. Lower-case accents survive, but the capital É
    // and the apostrophe do not: "Élan à l'île ça" gives "lan à lîle ça".
    const std::pair<QString, QString> cases[] = {
        {keys::goal + QStringLiteral(" (Aile D) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 12"),
         QStringLiteral("But (Aile D)  Contre-attaque  Cage Haut G  GB 12")},
        {keys::turnover + QStringLiteral(" (Jeu passif)"), QStringLiteral("Perte de Balle (Jeu passif)")},
        {keys::missedShot, QStringLiteral("Tir Rat\u00e9")},
        {keys::save + QStringLiteral(" \u00b7 Attaque plac\u00e9e"), QStringLiteral("Arr\u00eat Gardien  Attaque plac\u00e9e")},
        {QStringLiteral("\u00c9lan \u00e0 l'\u00eele \u00e7a"), QStringLiteral("lan \u00e0 l\u00eele \u00e7a")},
        {keys::customPrefix + QStringLiteral("Tir sur poteau"), QStringLiteral("Tir sur poteau")},
        {QString(), QString()},
    };
    for (const auto& [title, expected] : cases)
        EXPECT_EQ(cleanActionName(title), expected) << title.toStdString();
}

TEST(SplitIntoPeriods, CutsAtEveryBreak)
{
    const MatchEvent a = ev(keys::home, keys::goal);
    const MatchEvent b = ev(keys::away, keys::foul);
    const MatchEvent brk1 = ev(keys::referee, keys::periodBreak);
    const MatchEvent brk2 = ev(keys::referee, keys::laterPeriodBreak);

    // No events still make one empty period, so the result has one list more than there are
    // breaks.
    EXPECT_EQ(splitIntoPeriods({}), QList<QList<MatchEvent>>{{}});
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(splitIntoPeriods({a, b}), (QList<QList<MatchEvent>>{{a, b}}));
    // The break events themselves land in no period, and a break at the end opens an empty one:
    // two breaks give {a}, {b} and {}.
    EXPECT_EQ(splitIntoPeriods({a, brk1, b, brk2}), (QList<QList<MatchEvent>>{{a}, {b}, {}}));
    EXPECT_EQ(splitIntoPeriods({brk1, a}), (QList<QList<MatchEvent>>{{}, {a}}));
    // A time-out does not cut.
    EXPECT_EQ(splitIntoPeriods({a, ev(keys::home, keys::timeOut), b}).size(), 1);
}

TEST(ConcededByGoalie, ReadsTheFirstNumberAfterGb)
{
    const QString title = keys::goal + QStringLiteral(" (Pivot) \u00b7 GB 12");
    // The whole number is compared, so goalie 1 is not found in "GB 12".
    EXPECT_FALSE(concededByGoalie(title, 1));
    EXPECT_TRUE(concededByGoalie(title, 12));
    EXPECT_FALSE(concededByGoalie(keys::goal + QStringLiteral(" (Pivot)"), 0));
    // A marker without digits must not be read as number 0, and neither must a title without a
    // marker.
    EXPECT_FALSE(concededByGoalie(keys::goal + QStringLiteral(" \u00b7 GB "), 0));
    EXPECT_TRUE(concededByGoalie(keys::goal + QStringLiteral(" \u00b7 GB 3 \u00b7 GB 4"), 3));
    EXPECT_FALSE(concededByGoalie(keys::goal + QStringLiteral(" \u00b7 GB 3 \u00b7 GB 4"), 4));
    // The comparison is by value, so a leading zero makes no difference.
    EXPECT_TRUE(concededByGoalie(keys::goal + QStringLiteral(" \u00b7 GB 07"), 7));
}

TEST(TeamCounts, PrefixCountsPerTeamWithCustomActions)
{
    const QList<MatchEvent> events = {
        ev(keys::home, keys::goal + QStringLiteral(" (Aile D)")),
        ev(keys::home, keys::goal),
        ev(keys::home, keys::missedShot),
        ev(keys::home, keys::turnover + QStringLiteral(" (Jeu passif)")),
        ev(keys::home, QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat")), // older, shorter save title
        ev(keys::home, keys::interception),
        ev(keys::home, keys::foul),
        ev(keys::home, exclusion().id),
        ev(keys::away, keys::goal),
        ev(keys::legacyHome, keys::goal),
    };
    // Goals count as shots too: two goals and one miss give "buts" 2 and "tirs" 3. The legacy home
    // goal would have made them 3 and 4.
    const OrderedCounts home = teamCounts(keys::home, events, {exclusion()});
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("buts"), 2}, {QStringLiteral("tirs"), 3}, {QStringLiteral("pertes"), 1},
        {QStringLiteral("arrets"), 1}, {QStringLiteral("interceptions"), 1}, {QStringLiteral("fautes"), 1},
        {exclusion().id, 1}};
    // Compares the order as well as the numbers: the fixed counters come first and the custom
    // action follows under its id.
    EXPECT_EQ(home.entries(), expected);
    EXPECT_EQ(teamCounts(keys::away, events, {}).value(QStringLiteral("buts")), 1);
    // The legacy home key counts for neither team.
    EXPECT_FALSE(teamCounts(keys::away, events, {}).contains(exclusion().id));
}

TEST(EventDisplay, LabelIconAndColourFollowTheSameRules)
{
    const QList<CustomActionMeta> custom = {exclusion()};
    struct Case {
        QString title;
        int periods;
        QString label;
        QString icon;
        quint32 color;
    };
    // The break label depends on the title and on the number of periods. With two periods both
    // break titles read "Mi-temps"; with three, the plain title is the end of period 1 and the one
    // ending in " 2" the end of period 2. Details behind a key keep their dots here, unlike in
    // cleanActionName. A title that matches nothing is shown as it is, with the circle icon.
    const Case cases[] = {
        {keys::periodBreak, 2, QStringLiteral("Mi-temps"), QStringLiteral("pause_circle"), 0xFF9DB2CE},
        {keys::periodBreak, 3, QStringLiteral("Fin tiers-temps 1"), QStringLiteral("pause_circle"), 0xFF9DB2CE},
        {keys::laterPeriodBreak, 3, QStringLiteral("Fin tiers-temps 2"), QStringLiteral("pause_circle"), 0xFF9DB2CE},
        {keys::laterPeriodBreak, 2, QStringLiteral("Mi-temps"), QStringLiteral("pause_circle"), 0xFF9DB2CE},
        {keys::timeOut, 2, QStringLiteral("Temps mort"), QStringLiteral("timer"), 0xFF9DB2CE},
        {keys::goal + QStringLiteral(" (Aile D) \u00b7 Contre-attaque"), 2, QStringLiteral("But (Aile D) \u00b7 Contre-attaque"),
         QStringLiteral("sports_handball"), 0xFF27AE60},
        {keys::missedShot, 2, QStringLiteral("Tir rat\u00e9"), QStringLiteral("gps_off"), 0xFFE74C3C},
        {keys::foul + QStringLiteral(" (Carton Jaune)"), 2, QStringLiteral("Faute (Carton Jaune)"), QStringLiteral("report_problem"), 0xFF607D8B},
        {exclusion().id, 2, QStringLiteral("Exclusion 2 min"), QStringLiteral("label"), 0xFF9B59B6},
        {QStringLiteral("quelque chose"), 2, QStringLiteral("quelque chose"), QStringLiteral("circle"), 0xFF2E7DD7},
    };
    for (const Case& c : cases) {
        const MatchEvent e = ev(keys::home, c.title);
        EXPECT_EQ(eventLabel(e, c.periods, custom), c.label) << c.title.toStdString();
        EXPECT_EQ(eventIcon(e, custom), c.icon) << c.title.toStdString();
        EXPECT_EQ(eventColor(e, custom), c.color) << c.title.toStdString();
    }
    // Once its custom action is deleted, an event falls through to the raw title.
    const MatchEvent orphan = ev(keys::home, exclusion().id);
    EXPECT_EQ(eventLabel(orphan, 2, {}), exclusion().id);
    EXPECT_EQ(eventIcon(orphan, {}), QStringLiteral("circle"));
    EXPECT_EQ(eventColor(orphan, {}), 0xFF2E7DD7u);
    // The deleted action gets no entry at all, not an entry of zero.
    EXPECT_FALSE(teamCounts(keys::home, {orphan}, {}).contains(exclusion().id));
}

TEST(FormatMatchClock, DropsWholeHours)
{
    // Minutes wrap at 60, so 61 min 5 s shows as 01:05 and a full hour as 00:00. Milliseconds are
    // cut off, not rounded: 59999 ms stays at 00:59.
    EXPECT_EQ(formatMatchClock(0ms), QStringLiteral("00:00"));
    EXPECT_EQ(formatMatchClock(59999ms), QStringLiteral("00:59"));
    EXPECT_EQ(formatMatchClock(61min + 5s), QStringLiteral("01:05"));
    EXPECT_EQ(formatMatchClock(60min), QStringLiteral("00:00"));
    EXPECT_EQ(formatMatchClock(29min + 59s + 999ms), QStringLiteral("29:59"));
}

TEST(DisplayNames, TrimUpperCaseAndDefaults)
{
    EXPECT_EQ(homeDisplayName(QStringLiteral("  Mervaux hb ")), QStringLiteral("MERVAUX HB"));
    // Blanks are trimmed before the empty check, so a name of spaces gets the default just like an
    // empty one.
    EXPECT_EQ(homeDisplayName(QStringLiteral("   ")), QStringLiteral("MON \u00c9QUIPE"));
    EXPECT_EQ(awayDisplayName(QString()), QStringLiteral("ADVERSAIRE"));
    EXPECT_EQ(awayDisplayName(QStringLiteral("orvanne")), QStringLiteral("ORVANNE"));
}

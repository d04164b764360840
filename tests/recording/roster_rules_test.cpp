/*
 * Checks the rules for shirt numbers, goalkeeper marks and team names without building a widget.
 * Most tests run a table of cases through one function and print the name or text of the row that
 * fails. The roster functions change the roster and goalkeeper lists passed to them, so both lists
 * are compared after a call, along with its outcome. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include "match/event_rules.h"
#include "recording/roster_rules.h"

using namespace kelvoran;

// The optional result keeps "not a number" apart from 0, which is a valid shirt number.
TEST(RosterRules, ParsesDecimalShirtNumbers)
{
    struct Case {
        QString text;
        std::optional<int> expected;
    };
    // Outer blanks, a sign and leading zeros are accepted, so "007" gives 7 and not an octal
    // reading. Blanks inside, a hexadecimal prefix, a fraction, non-ASCII digits and a value too
    // large for int give no number at all.
    const QList<Case> cases = {
        {QStringLiteral("12"), 12},
        {QStringLiteral(" 7 "), 7},
        {QStringLiteral("0"), 0},
        {QStringLiteral("+5"), 5},
        {QStringLiteral("-3"), -3},
        {QStringLiteral("007"), 7},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("12a"), std::nullopt},
        {QStringLiteral("1 2"), std::nullopt},
        {QStringLiteral("- 3"), std::nullopt},
        {QStringLiteral("+"), std::nullopt},
        {QStringLiteral("1.5"), std::nullopt},
        {QStringLiteral("0x1F"), std::nullopt},
        {QStringLiteral("\u0661\u0662"), std::nullopt}, // digits of another script
        {QStringLiteral("99999999999999999999"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseShirtNumber(c.text), c.expected) << c.text.toStdString();
}

// An outcome other than Added must leave both lists exactly as they were, even when the number was
// typed as a goalkeeper.
TEST(RosterRules, AddsSortsAndRefusesDuplicates)
{
    struct Case {
        const char* name;
        QList<int> roster;
        QList<int> goalies;
        QString text;
        bool asGoalie;
        // Decides what happens when a field player's number is already among the goalkeepers:
        // AddOrRemove takes the mark away, AddOnly leaves it.
        GoalieMark mark;
        RosterAddOutcome outcome;
        QList<int> rosterAfter;
        QList<int> goaliesAfter;
    };
    // The roster is kept sorted, so 12 added to {3, 25} gives {3, 12, 25}. The goalkeeper list is
    // appended to instead: 12 added to {16} gives {16, 12}.
    const QList<Case> cases = {
        {"sorted in place", {3, 25}, {}, QStringLiteral("12"), false, GoalieMark::AddOrRemove, RosterAddOutcome::Added, {3, 12, 25}, {}},
        {"goalkeeper joins the set", {3}, {}, QStringLiteral("1"), true, GoalieMark::AddOrRemove, RosterAddOutcome::Added, {1, 3}, {1}},
        {"duplicate changes nothing", {3, 12, 25}, {}, QStringLiteral("12"), false, GoalieMark::AddOrRemove,
         RosterAddOutcome::Duplicate, {3, 12, 25}, {}},
        {"duplicate as goalkeeper does not mark it", {3, 12}, {}, QStringLiteral("12"), true, GoalieMark::AddOrRemove,
         RosterAddOutcome::Duplicate, {3, 12}, {}},
        {"duplicate goalkeeper as field player stays goalkeeper", {1}, {1}, QStringLiteral("1"), false, GoalieMark::AddOrRemove,
         RosterAddOutcome::Duplicate, {1}, {1}},
        {"zero is a shirt number", {5}, {}, QStringLiteral("0"), false, GoalieMark::AddOnly, RosterAddOutcome::Added, {0, 5}, {}},
        {"letters change nothing", {5}, {5}, QStringLiteral("ab"), true, GoalieMark::AddOrRemove, RosterAddOutcome::Invalid, {5}, {5}},
        {"empty changes nothing", {5}, {}, QString(), true, GoalieMark::AddOrRemove, RosterAddOutcome::Invalid, {5}, {}},
        // A stale mark (a number in the set but not the roster) is cleared by a field player
        // on the setup screen and left by the in-match dialog.
        {"setup clears a stale mark", {}, {9}, QStringLiteral("9"), false, GoalieMark::AddOrRemove, RosterAddOutcome::Added, {9}, {}},
        {"in match keeps a stale mark", {}, {9}, QStringLiteral("9"), false, GoalieMark::AddOnly, RosterAddOutcome::Added, {9}, {9}},
        {"goalkeepers keep insertion order", {1, 3}, {16}, QStringLiteral("12"), true, GoalieMark::AddOnly,
         RosterAddOutcome::Added, {1, 3, 12}, {16, 12}},
    };
    for (const Case& c : cases) {
        // Working copies, because addShirtNumber writes to its arguments and the table row is
        // const.
        QList<int> roster = c.roster;
        QList<int> goalies = c.goalies;
        const RosterAddResult result = addShirtNumber(roster, goalies, c.text, c.asGoalie, c.mark);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(roster, c.rosterAfter) << c.name;
        EXPECT_EQ(goalies, c.goaliesAfter) << c.name;
    }
}

// Removal has to clear both lists. A mark left behind would make a number that is later added
// again as a field player look like a goalkeeper under AddOnly.
TEST(RosterRules, RemovingANumberUnmarksItsGoalkeeper)
{
    QList<int> roster{1, 7, 16};
    QList<int> goalies{16, 1};
    removeShirtNumber(roster, goalies, 16);
    EXPECT_EQ(roster, (QList<int>{1, 7}));
    EXPECT_EQ(goalies, (QList<int>{1}));
    // Re-added as a goalkeeper after its deletion, the number is marked again.
    QList<int> fieldRoster{7};
    QList<int> noGoalies;
    // Empties the roster, so the 7 added next counts as new and not as a duplicate, and can take
    // the goalkeeper mark.
    removeShirtNumber(fieldRoster, noGoalies, 7);
    EXPECT_EQ(addShirtNumber(fieldRoster, noGoalies, QStringLiteral("7"), true, GoalieMark::AddOrRemove).outcome,
              RosterAddOutcome::Added);
    EXPECT_EQ(noGoalies, (QList<int>{7}));
}

TEST(RosterRules, DuplicateMessageBytes)
{
    // Compared as UTF-8 bytes written in escapes, so the accents are checked independently of how
    // this source is encoded: c3 a9 is é and c3 a0 is à.
    EXPECT_EQ(duplicateNumberMessage(12).toUtf8(), QByteArray("Le num\xc3\xa9ro 12 existe d\xc3\xa9j\xc3\xa0."));
}

// Each typed name goes through both functions. They differ only in the default used when nothing
// is left after trimming.
TEST(RosterRules, DisplayNames)
{
    struct Case {
        QString typed;
        QString home;
        QString away;
    };
    // Outer blanks go, the one between words stays, and upper-casing covers accented letters:
    // "étoile" becomes "ÉTOILE".
    const QList<Case> cases = {
        {QString(), QStringLiteral("MON \u00c9QUIPE"), QStringLiteral("ADVERSAIRE")},
        {QStringLiteral("   "), QStringLiteral("MON \u00c9QUIPE"), QStringLiteral("ADVERSAIRE")},
        {QStringLiteral("  mervaux hb "), QStringLiteral("MERVAUX HB"), QStringLiteral("MERVAUX HB")},
        {QStringLiteral("\u00e9toile"), QStringLiteral("\u00c9TOILE"), QStringLiteral("\u00c9TOILE")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(homeDisplayName(c.typed), c.home) << c.typed.toStdString();
        EXPECT_EQ(awayDisplayName(c.typed), c.away) << c.typed.toStdString();
    }
}

TEST(RosterRules, RememberNameOffer)
{
    struct Case {
        const char* name;
        QString typed;
        QString remembered;
        // No value means there is nothing to offer; otherwise it is the trimmed text to remember.
        std::optional<QString> offer;
    };
    // Both names are trimmed before a case-sensitive comparison. "  Mervaux " against "Mervaux\n"
    // therefore offers nothing, while "mervaux" against "Mervaux" does make an offer.
    const QList<Case> cases = {
        {"nothing typed", QString(), QStringLiteral("Mervaux"), std::nullopt},
        {"blank typed", QStringLiteral("   "), QString(), std::nullopt},
        {"no remembered name", QStringLiteral("Mervaux"), QString(), QStringLiteral("Mervaux")},
        {"same name", QStringLiteral("Mervaux"), QStringLiteral("Mervaux"), std::nullopt},
        {"blanks around aside", QStringLiteral("  Mervaux "), QStringLiteral("Mervaux\n"), std::nullopt},
        {"case counts", QStringLiteral("mervaux"), QStringLiteral("Mervaux"), QStringLiteral("mervaux")},
        {"another name", QStringLiteral(" Orvanne "), QStringLiteral("Mervaux"), QStringLiteral("Orvanne")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rememberNameOffer(c.typed, c.remembered), c.offer) << c.name;
}

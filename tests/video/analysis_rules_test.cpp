/*
 * Checks the rules behind the analysis screen on plain lists, without any widget: which events a
 * filter keeps, which titles and shirt numbers are offered as choices, how a time and its video
 * position are nudged, and how sequences and annotations are ordered. The event tests share
 * sampleMatch and name its events by position. Most tests are tables of cases, so a new rule
 * usually means a new row.
 */
#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "recording/recording_test_support.h"
#include "video/analysis_rules.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

const QString home = keys::home;
const QString away = keys::away;

// A small match: breaks, a time-out, a custom action with details, phases, a legacy team key
// and the number 7 on both sides.
QList<MatchEvent> sampleMatch()
{
    // Positions matter: the filter cases below name events by index, so inserting one anywhere but
    // at the end shifts them. Events 7 and 8 are custom actions whose titles contain the words of
    // a break and of a time-out.
    return {
        makeEvent(10s, home, 7, keys::goal + QStringLiteral(" (Central) \u00b7 Contre-attaque \u00b7 GB 1")),
        makeEvent(20s, away, 7, keys::missedShot + QStringLiteral(" \u00b7 Attaque plac\u00e9e")),
        makeEvent(30s, home, 3, keys::customPrefix + QStringLiteral("Passe d\u00e9cisive")),
        makeEvent(40s, home, 0, keys::timeOut),
        makeEvent(50s, keys::referee, 0, keys::periodBreak),
        makeEvent(60s, away, 12, keys::customPrefix + QStringLiteral("Passe d\u00e9cisive \u00b7 Contre-attaque")),
        makeEvent(70s, keys::legacyHome, 9, keys::goal),
        makeEvent(80s, home, 5, keys::customPrefix + QStringLiteral("MI-TEMPS perso")),
        makeEvent(90s, away, 4, keys::customPrefix + QStringLiteral("Temps Mort technique")),
        makeEvent(95s, home, 3, keys::save + QStringLiteral(" (Tir 9m)")),
    };
}

QList<int> shirtNumbers(const QList<MatchEvent>& events)
{
    QList<int> numbers;
    for (const MatchEvent& e : events)
        numbers.append(e.playerNumber);
    return numbers;
}

} // namespace

TEST(AnalysisRules, FilterKeepsWhatEveryTestPasses)
{
    const QList<MatchEvent> events = sampleMatch();
    struct Case {
        const char* name;
        ActionFilter filter;
        QList<int> expected; // indexes into the sample
    };
    const QString custom = keys::customPrefix + QStringLiteral("Passe d\u00e9cisive");
    // An unset field restricts nothing. Events 4 and 7 drop out everywhere, since a custom title
    // with the break's words counts as a break, while time-outs 3 and 8 stay. Event 6 carries the
    // legacy team key and so passes only when no team is chosen. The built-in goal matches as a
    // prefix, with its details; a custom action must match its whole title.
    const Case cases[] = {
        {"everything but the breaks", {}, {0, 1, 2, 3, 5, 6, 8, 9}},
        {"home only, legacy key left out", {.teamFilter = home}, {0, 2, 3, 9}},
        {"away only", {.teamFilter = away}, {1, 5, 8}},
        {"number 7 of both teams", {.player = 7}, {0, 1}},
        {"number 7 at home", {.teamFilter = home, .player = 7}, {0}},
        {"goals by prefix, legacy key kept under all", {.action = keys::goal}, {0, 6}},
        // Each distinct title has its chip: one that begins another keeps none of its events.
        {"custom chip keeps its own title", {.action = custom}, {2}},
        {"custom chip with details", {.action = custom + QStringLiteral(" \u00b7 Contre-attaque")}, {5}},
        {"counter-attacks", {.phase = QStringLiteral("Contre-attaque")}, {0, 5}},
        {"placed attacks", {.phase = QStringLiteral("Attaque plac\u00e9e")}, {1}},
        {"nothing left", {.teamFilter = away, .action = keys::goal}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filteredActionIndexes(events, c.filter), c.expected) << c.name;
    // filteredActions applies the same filter but returns the events themselves. Here they are
    // events 0 and 1, one from each team.
    EXPECT_EQ(shirtNumbers(filteredActions(events, {.player = 7})), (QList<int>{7, 7}));
}

TEST(AnalysisRules, CustomTitlesSkipBreaksTimeOutsAndBuiltIns)
{
    // Stricter than the filter: the custom time-out, event 8, stays visible in the list but gets
    // no title of its own here.
    EXPECT_EQ(customActionTitlesInMatch(sampleMatch()),
              (QStringList{keys::customPrefix + QStringLiteral("Passe d\u00e9cisive"),
                           keys::customPrefix + QStringLiteral("Passe d\u00e9cisive \u00b7 Contre-attaque")}));
}

TEST(AnalysisRules, PlayerChoicesListHomeThenNewAwayNumbers)
{
    const QList<MatchEvent> events = sampleMatch();
    // Sorted, with each number once and the time-out's 0 left out. Number 5 comes from event 7
    // alone, so an event the filter hides still contributes its player. Number 9 is missing
    // because its event has the legacy key.
    EXPECT_EQ(playersFor(events, home), (QList<int>{3, 5, 7}));
    EXPECT_EQ(playersFor(events, away), (QList<int>{4, 7, 12}));
    // The home numbers come first, then the away numbers not yet listed: 7 is on both sides and
    // appears once.
    EXPECT_EQ(playerChoices(events, QStringLiteral("all")), (QList<int>{3, 5, 7, 4, 12}));
    EXPECT_EQ(playerChoices(events, away), (QList<int>{4, 7, 12}));
    // With nothing but breaks there is no player, no action and no phase to offer.
    const QList<MatchEvent> breaksOnly{makeEvent(0s, keys::referee, 0, keys::periodBreak),
                                       makeEvent(1s, keys::referee, 0, keys::laterPeriodBreak)};
    EXPECT_TRUE(playerChoices(breaksOnly, QStringLiteral("all")).isEmpty());
    EXPECT_TRUE(filteredActionIndexes(breaksOnly, {}).isEmpty());
    EXPECT_FALSE(matchHasPhaseTags(breaksOnly));
    EXPECT_TRUE(matchHasPhaseTags(events));
}

TEST(AnalysisRules, NudgesMoveBothValuesWithinTheirBounds)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds time;
        std::optional<qint64> video;
        // Steps in seconds, applied one after the other.
        QList<int> presses;
        std::chrono::milliseconds expectedTime;
        std::optional<qint64> expectedVideo;
    };
    // Each press is held within the bounds by itself. From 3 s, -5 gives 0 and +1 then gives 1 s;
    // adding the presses up first would give 0. Time and video are also held separately: at 90 s
    // with the video at 2 s, the presses -5, -5 and +10 bring the time back to 90 s but leave the
    // video at 10 s.
    const Case cases[] = {
        {"held at zero, then one up", 3s, 3000, {-5, 1}, 1s, 1000},
        {"video keeps moving while the time is held", 2s, 60000, {-10}, 0s, 50000},
        {"time keeps moving while the video is held", 90s, 2000, {-5, -5, 10}, 90s, 10000},
        {"no video position stays none", 5s, std::nullopt, {10, 5}, 20s, std::nullopt},
        {"the far bound holds", 0s, AdjustTimeWork::maxVideoPositionMs - 1000, {5}, 5s, AdjustTimeWork::maxVideoPositionMs},
        {"no press keeps the values", 61s, 4200, {}, 61s, 4200},
    };
    for (const Case& c : cases) {
        AdjustTimeWork work{.matchTime = c.time, .videoPositionMs = c.video};
        for (int k : c.presses)
            work.nudge(k);
        EXPECT_EQ(work.matchTime, c.expectedTime) << c.name;
        EXPECT_EQ(work.videoPositionMs, c.expectedVideo) << c.name;
    }
    QStringList labels;
    // The order of the steps is the order of the labels, and a positive step shows its sign.
    for (int step : AdjustTimeWork::steps)
        labels.append(AdjustTimeWork::stepLabel(step));
    EXPECT_EQ(labels, (QStringList{u"-10s"_qs, u"-5s"_qs, u"-1s"_qs, u"+1s"_qs, u"+5s"_qs, u"+10s"_qs}));
}

namespace {

// Every sequence lasts five seconds, since the tests using it look at ids, labels and starts
// alone: a start of 1000 ends at 6000.
VideoSequence sequence(const QString& id, const QString& label, qint64 start)
{
    return VideoSequence{.id = id, .label = label, .startMs = start, .endMs = start + 5000};
}

QStringList ids(const QList<VideoSequence>& sequences)
{
    QStringList list;
    for (const VideoSequence& s : sequences)
        list.append(s.id);
    return list;
}

} // namespace

TEST(AnalysisRules, SequenceLabelsAreDistinctByCharacterCode)
{
    const QList<VideoSequence> sequences{
        sequence(u"a"_qs, u"d\u00e9fense"_qs, 0),     sequence(u"b"_qs, u"D\u00e9fense"_qs, 0),
        sequence(u"c"_qs, u"Attaque"_qs, 0),          sequence(u"d"_qs, u"D\u00e9fense"_qs, 0),
        sequence(u"e"_qs, u"D\u00e9fense "_qs, 0),    sequence(u"f"_qs, u"\u00c9lan"_qs, 0),
        sequence(u"g"_qs, u"attaque"_qs, 0),
    };
    // Upper case before lower case, accented capitals after every ASCII letter, a trailing
    // blank makes a label of its own.
    EXPECT_EQ(sequenceLabels(sequences), (QStringList{u"Attaque"_qs, u"D\u00e9fense"_qs, u"D\u00e9fense "_qs, u"attaque"_qs,
                                                      u"d\u00e9fense"_qs, u"\u00c9lan"_qs}));
    EXPECT_TRUE(sequenceLabels({}).isEmpty());
    // Counts "b" and "d". The lower-case label and the one with a trailing blank do not match.
    EXPECT_EQ(countWithLabel(sequences, u"D\u00e9fense"_qs), 2);
    EXPECT_EQ(countWithLabel(sequences, u"Transition"_qs), 0);
}

TEST(AnalysisRules, FilteredSequencesKeepTheExactLabelByStart)
{
    // Listed out of order, so an unsorted result would show.
    const QList<VideoSequence> sequences{
        sequence(u"late"_qs, u"D\u00e9fense"_qs, 90000), sequence(u"lower"_qs, u"d\u00e9fense"_qs, 1000),
        sequence(u"early"_qs, u"D\u00e9fense"_qs, 5000), sequence(u"other"_qs, u"Attaque"_qs, 60000),
    };
    struct Case {
        QString label;
        QStringList expected;
    };
    // "all" keeps every sequence, ordered by start: 1000, 5000, 60000, 90000. Any other value must
    // equal the label exactly, case and accents included, and an unknown one gives an empty list.
    const QList<Case> cases{
        {u"all"_qs, {u"lower"_qs, u"early"_qs, u"other"_qs, u"late"_qs}},
        {u"D\u00e9fense"_qs, {u"early"_qs, u"late"_qs}},
        {u"d\u00e9fense"_qs, {u"lower"_qs}},
        {u"Transition"_qs, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(ids(filteredSequences(sequences, c.label)), c.expected);
    }
}

TEST(AnalysisRules, AnnotationsSortByPositionWhateverTheirCreation)
{
    // The ids follow creation and the positions do not, so sorting by id would give another order.
    const QList<VideoAnnotation> annotations{{u"anno_1"_qs, 70000, {}}, {u"anno_2"_qs, 3000, {}}, {u"anno_3"_qs, 45000, {}}};
    QStringList order;
    for (const VideoAnnotation& a : annotationsByPosition(annotations))
        order.append(a.id);
    EXPECT_EQ(order, (QStringList{u"anno_2"_qs, u"anno_3"_qs, u"anno_1"_qs}));
    EXPECT_EQ(annotations[0].id, u"anno_1"_qs); // the shared list keeps its order
}

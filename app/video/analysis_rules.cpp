/*
 * Works out what the analysis screen lists and offers as choices, from the events, sequences and
 * annotations passed in. The functions keep no state and return new lists, so the caller's lists
 * stay as they were. Event filtering goes through one predicate that yields indexes, and the list
 * of events is built from those indexes. The time-correction values are the exception: nudge
 * changes its own object in place.
 */
#include "video/analysis_rules.h"

#include <QSet>

#include <algorithm>

#include "match/action_keys.h"
#include "match/action_meta.h"

namespace kelvoran {

namespace {

const QString breakMark = QStringLiteral("MI-TEMPS");
const QString timeOutMark = QStringLiteral("Temps Mort");
const QString all = QStringLiteral("all");

// A built-in key keeps the titles it starts. A custom choice is a whole title of the match and
// every distinct title has its own chip, so the title it matches most specifically is itself:
// an event shows under one chip only ("Tir" does not keep "Tir sur poteau").
bool matchesActionChoice(const QString& title, const QString& choice)
{
    const auto& table = builtInActions();
    if (std::any_of(table.begin(), table.end(), [&](const ActionMeta& row) { return row.key == choice; }))
        return title.startsWith(choice);
    return title == choice;
}

bool passes(const MatchEvent& event, const ActionFilter& filter, const QString& phasePart)
{
    const QString& title = event.actionTitle;
    // Half-time marks are dropped before any selection is looked at, so they stay out even when
    // all filters are "all". Time-outs are not dropped here.
    if (title.contains(breakMark))
        return false;
    if (filter.teamFilter != all && event.team != filter.teamFilter)
        return false;
    // The test is whether a number is set, not whether it is nonzero: an unset player lets all
    // numbers through, 0 included.
    if (filter.player && event.playerNumber != *filter.player)
        return false;
    if (filter.action != all && !matchesActionChoice(title, filter.action))
        return false;
    if (filter.phase != all && !title.contains(phasePart))
        return false;
    return true;
}

} // namespace

QList<int> filteredActionIndexes(const QList<MatchEvent>& events, const ActionFilter& filter)
{
    // The dot and space in front tie the match to a phase tag, so a title that merely contains the
    // word is not kept. It is built once for the whole loop, and passes does not read it when the
    // phase is "all".
    const QString phasePart = QStringLiteral("\u00b7 ") + filter.phase;
    QList<int> kept;
    kept.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (passes(events[i], filter, phasePart))
            kept.append(int(i));
    }
    return kept;
}

QList<MatchEvent> filteredActions(const QList<MatchEvent>& events, const ActionFilter& filter)
{
    QList<MatchEvent> kept;
    for (int index : filteredActionIndexes(events, filter))
        kept.append(events[index]);
    return kept;
}

QStringList customActionTitlesInMatch(const QList<MatchEvent>& events)
{
    QStringList titles;
    QSet<QString> seen;
    for (const MatchEvent& event : events) {
        const QString& title = event.actionTitle;
        // Half-time and time-out marks are events too, but they are not actions a user named, so
        // they get no chip.
        if (title.contains(breakMark) || title.contains(timeOutMark))
            continue;
        const auto& table = builtInActions();
        // This is the same prefix rule as in matchesActionChoice: a title that starts with a
        // built-in key is already found under that key's chip.
        if (std::any_of(table.begin(), table.end(), [&](const ActionMeta& row) { return title.startsWith(row.key); }))
            continue;
        if (!seen.contains(title)) {
            seen.insert(title);
            titles.append(title);
        }
    }
    return titles;
}

QList<int> playersFor(const QList<MatchEvent>& events, const QString& teamKey)
{
    QList<int> numbers;
    for (const MatchEvent& event : events) {
        // Number 0 stands for no player and gets no chip.
        if (event.team == teamKey && event.playerNumber != 0 && !numbers.contains(event.playerNumber))
            numbers.append(event.playerNumber);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QList<int> playerChoices(const QList<MatchEvent>& events, const QString& teamFilter)
{
    // A filter other than the two team keys is treated as "all".
    if (teamFilter == keys::home || teamFilter == keys::away)
        return playersFor(events, teamFilter);
    QList<int> numbers = playersFor(events, keys::home);
    // With home numbers 4, 7, 10 and away numbers 7, 9 the result is 4, 7, 10, 9: ascending within
    // each team but not overall.
    for (int number : playersFor(events, keys::away)) {
        if (!numbers.contains(number))
            numbers.append(number);
    }
    return numbers;
}

bool matchHasPhaseTags(const QList<MatchEvent>& events)
{
    const QString counter = QStringLiteral("\u00b7 Contre-attaque");
    const QString placed = QStringLiteral("\u00b7 Attaque plac\u00e9e");
    return std::any_of(events.begin(), events.end(), [&](const MatchEvent& event) {
        return event.actionTitle.contains(counter) || event.actionTitle.contains(placed);
    });
}

QStringList sequenceLabels(const QList<VideoSequence>& sequences)
{
    QStringList labels;
    labels.reserve(sequences.size());
    for (const VideoSequence& sequence : sequences)
        labels.append(sequence.label);
    // QString's operator< compares UTF-16 code units, never the locale.
    std::sort(labels.begin(), labels.end());
    // std::unique drops only neighbouring duplicates, so it depends on the sort above.
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    return labels;
}

QList<VideoSequence> filteredSequences(const QList<VideoSequence>& sequences, const QString& label)
{
    QList<VideoSequence> kept;
    kept.reserve(sequences.size());
    for (const VideoSequence& sequence : sequences) {
        if (label == all || sequence.label == label)
            kept.append(sequence);
    }
    // A stable sort keeps sequences with the same start in their stored order, so rows do not swap
    // between redraws.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const VideoSequence& a, const VideoSequence& b) { return a.startMs < b.startMs; });
    return kept;
}

qsizetype countWithLabel(const QList<VideoSequence>& sequences, const QString& label)
{
    return std::count_if(sequences.begin(), sequences.end(), [&](const VideoSequence& s) { return s.label == label; });
}

QList<VideoAnnotation> annotationsByPosition(const QList<VideoAnnotation>& annotations)
{
    QList<VideoAnnotation> sorted = annotations;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const VideoAnnotation& a, const VideoAnnotation& b) { return a.videoPositionMs < b.videoPositionMs; });
    return sorted;
}

void AdjustTimeWork::nudge(int seconds)
{
    // Each value stops at its own bound. From a match time of 2 s and a video position of 30 s, a
    // step of -5 gives 0 s and 25 s, and a following +5 gives 5 s and 30 s, not the 2 s of the
    // start.
    matchTime = std::max(std::chrono::milliseconds(0), matchTime + std::chrono::seconds(seconds));
    if (videoPositionMs)
        videoPositionMs = std::clamp(*videoPositionMs + qint64(seconds) * 1000, qint64(0), maxVideoPositionMs);
}

QString AdjustTimeWork::stepLabel(int seconds)
{
    // Negative numbers bring their own sign, so only values from 1 up need the plus; 0 would read
    // "0s".
    return (seconds < 1 ? QString::number(seconds) : QStringLiteral("+") + QString::number(seconds)) + u's';
}

} // namespace kelvoran

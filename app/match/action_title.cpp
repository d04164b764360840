/*
 * Composes the title recorded for an action: the key comes first, followed by the parts that this
 * key calls for. The shot, cage and option helpers return an empty string when their answer is
 * absent, so `composeActionTitle` can concatenate them without testing each one.
 */
#include "match/action_title.h"

#include "match/action_keys.h"

namespace kelvoran {

namespace {

QString detail(const QString& text)
{
    return QStringLiteral(" (") + text + QLatin1Char(')');
}

QString shotPart(const ActionAnswers& answers)
{
    if (!answers.shot)
        return {};
    return detail(answers.shot->zone) + keys::partSeparator + phaseWord(answers.shot->phase);
}

QString cagePart(const ActionAnswers& answers)
{
    if (!answers.goalZone || answers.goalZone->isEmpty())
        return {};
    return keys::cagePart + *answers.goalZone;
}

QString optionPart(const ActionAnswers& answers)
{
    return answers.option ? detail(*answers.option) : QString();
}

} // namespace

QString phaseWord(const QString& phase)
{
    return phase == shot::counterAttack ? QStringLiteral("Contre-attaque") : QStringLiteral("Attaque plac\u00e9e");
}

QString composeActionTitle(const QString& key, const ActionAnswers& answers)
{
    if (key == keys::goal) {
        // A full goal title reads key, then " (Pivot) · Contre-attaque · Cage: Haut G · GB 12".
        QString title = key + shotPart(answers) + cagePart(answers);
        if (answers.concedingGoalie)
            title += keys::goaliePart + QString::number(*answers.concedingGoalie);
        return title;
    }
    if (key == keys::missedShot)
        return key + shotPart(answers);
    if (key == keys::turnover) {
        // Number 0 on a turnover means passive play, and it takes precedence over a zone or an
        // option.
        if (answers.playerNumber == 0)
            return key + detail(keys::passivePlay);
        // Once the zone was asked for, `option` is not read, so a `turnoverZoneMarker` left there
        // cannot reach the title. An unanswered zone leaves the bare key.
        if (answers.turnoverZoneAsked) {
            if (answers.turnoverZone && !answers.turnoverZone->isEmpty())
                return key + keys::zonePart + *answers.turnoverZone;
            return key;
        }
        return key + optionPart(answers);
    }
    if (key == keys::save)
        return key + optionPart(answers) + cagePart(answers);
    if (key == keys::interception || key == keys::foul)
        return key + optionPart(answers);
    // A custom action: its id is the whole title.
    return key;
}

} // namespace kelvoran

/*
 * Checks how an action key and the answers given in the dialogs become the title of a recorded
 * action. A table compares whole titles for each kind of action, including answers that must be
 * left out, and a second test compares UTF-8 bytes, where look-alike characters would differ.
 */
#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "match/action_title.h"

using namespace kelvoran;

namespace {

ShotLocation at(const QString& zone, const QString& phase)
{
    // A seven-metre shot has a fixed spot, so it carries no coordinates.
    if (zone == shot::sevenMetreZone)
        return {zone, std::nullopt, std::nullopt, phase};
    // The position appears in no expected title, so one fixed point serves all other zones.
    return {zone, 0.5, 0.5, phase};
}

} // namespace

TEST(ActionTitle, CompositionTable)
{
    // Answers a row does not name keep their defaults, which stand for questions not asked or
    // skipped.
    struct Case {
        QString key;
        ActionAnswers answers;
        QString title;
    };
    // A custom key is its own title, prefix included, and the option is ignored.
    const QString custom = keys::customPrefix + u"Tir sur poteau"_qs;
    // Goals add zone, phase, cage and goalkeeper, each only if present. A turnover with no option
    // reads "Jeu passif", unless the zone was asked: then the brackets go, and a skipped zone adds
    // nothing. A save shows its cage but not the goalkeeper, so the 3 in its row must not appear.
    const Case cases[] = {
        {keys::goal, {.playerNumber = 7, .shot = at(u"Aile D"_qs, u"CA"_qs), .goalZone = u"Haut G"_qs, .concedingGoalie = 12},
         u"🟢 But (Aile D) · Contre-attaque · Cage: Haut G · GB 12"_qs},
        {keys::goal, {.playerNumber = 7, .shot = at(u"7m"_qs, u"AP"_qs)}, u"🟢 But (7m) · Attaque placée"_qs},
        // "Passer" in the goal-zone dialog: no cage, the goalkeeper still follows the phase.
        {keys::goal, {.playerNumber = 7, .shot = at(u"Pivot"_qs, u"AP"_qs), .concedingGoalie = 1},
         u"🟢 But (Pivot) · Attaque placée · GB 1"_qs},
        // Any phase other than CA reads as a placed attack.
        {keys::goal, {.playerNumber = 7, .shot = at(u"Central"_qs, u"??"_qs)}, u"🟢 But (Central) · Attaque placée"_qs},
        // A missed shot never names a goalkeeper nor a cage.
        {keys::missedShot, {.playerNumber = 9, .shot = at(u"Arrière G"_qs, u"CA"_qs), .goalZone = u"Bas D"_qs, .concedingGoalie = 12},
         u"🔴 Tir Raté (Arrière G) · Contre-attaque"_qs},
        {keys::turnover, {.playerNumber = 0}, u"⚠️ Perte de Balle (Jeu passif)"_qs},
        {keys::turnover, {.playerNumber = 4, .option = u"Marcher"_qs}, u"⚠️ Perte de Balle (Marcher)"_qs},
        {keys::turnover, {.playerNumber = 4, .turnoverZoneAsked = true, .turnoverZone = u"Pivot"_qs},
         u"⚠️ Perte de Balle · Zone: Pivot"_qs},
        {keys::turnover, {.playerNumber = 4, .turnoverZoneAsked = true}, u"⚠️ Perte de Balle"_qs},
        {keys::save, {.playerNumber = 1, .option = u"Tir 6m"_qs, .goalZone = u"Bas D"_qs, .concedingGoalie = 3},
         u"🛡️ Arrêt Gardien (Tir 6m) · Cage: Bas D"_qs},
        {keys::save, {.playerNumber = 1, .option = u"Tir aile"_qs}, u"🛡️ Arrêt Gardien (Tir aile)"_qs},
        {keys::interception, {.playerNumber = 5, .option = u"Passe interceptée"_qs}, u"⚡ Interception (Passe interceptée)"_qs},
        {keys::foul, {.playerNumber = 5, .option = u"2 min"_qs}, u"⚠️ Faute (2 min)"_qs},
        {keys::foul, {.playerNumber = 5, .option = u"Carton Rouge"_qs}, u"⚠️ Faute (Carton Rouge)"_qs},
        {custom, {.playerNumber = 5, .option = u"ignored"_qs}, custom},
    };
    // The expected title is printed on failure to tell which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(composeActionTitle(c.key, c.answers), c.title) << c.title.toStdString();
}

TEST(ActionTitle, BytesOfTheComposedParts)
{
    const QString title = composeActionTitle(
        keys::goal, {.playerNumber = 7, .shot = at(u"Aile D"_qs, u"CA"_qs), .goalZone = u"Haut G"_qs, .concedingGoalie = 12});
    // The separators are space, U+00B7, space; the key's emoji has no variation selector.
    EXPECT_EQ(title.toUtf8(), QByteArray("\xF0\x9F\x9F\xA2 But (Aile D) \xC2\xB7 Contre-attaque \xC2\xB7 Cage: Haut G \xC2\xB7 GB 12"));
    EXPECT_EQ(phaseWord(u"CA"_qs), u"Contre-attaque"_qs);
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // final e would be read as part of \xA9.
    EXPECT_EQ(phaseWord(u"AP"_qs).toUtf8(), QByteArray("Attaque plac\xC3\xA9" "e"));
}

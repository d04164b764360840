/*
 * Holds the French text of the app's guided tour as one fixed, ordered list of icon name, title
 * and paragraph. The list is built once and handed out by reference, so the order written here is
 * the order a caller walks through. No step carries a number, a condition or an action: adding or
 * moving one means editing the list alone. The paragraphs describe screens and buttons by their
 * labels, and nothing ties the two together, so a label renamed in the app has to be renamed here
 * by hand.
 */
#include "recording/tutorial_steps.h"

namespace kelvoran {

// Callers share a single list and none of them pays for a copy. The reference stays valid until
// the static objects are destroyed at program exit. Since it is const, a caller that wants to drop
// or reorder steps must take its own QList first; that copy is cheap, because QList shares its
// data until one side is written to.
const QList<TutorialStep>& tutorialSteps()
{
    static const QList<TutorialStep> steps{
        {QStringLiteral("sports_handball"),
         QStringLiteral("Bienvenue dans Kelvoran"),
         QStringLiteral("Kelvoran t'aide \u00E0 suivre un match de handball en direct : buts, tirs, pertes de balle, arr\u00EAts, fautes... et \u00E0 en tirer des statistiques et une vid\u00E9o exploitable. Ce petit tour fait le tour des grandes \u00E9tapes, \u00E9cran par \u00E9cran.")},
        {QStringLiteral("settings"),
         QStringLiteral("Configurer le match"),
         QStringLiteral("Avant de lancer, choisis la source vid\u00E9o (Fichier, Live, YouTube ou Cam\u00E9ra), les effectifs des deux \u00E9quipes et la dur\u00E9e d'une p\u00E9riode. Tu peux aussi basculer sur 3 tiers-temps au lieu des 2 mi-temps classiques (format jeunes).")},
        {QStringLiteral("touch_app"),
         QStringLiteral("Saisir les actions en direct"),
         QStringLiteral("Pendant le match, tape le bouton de l'action (But, Tir rat\u00E9, Perte de balle, Arr\u00EAt, Interception, Faute) puis le num\u00E9ro du joueur concern\u00E9. Pour une perte de balle collective (jeu passif), un bouton d\u00E9di\u00E9 \u00E9vite d'avoir \u00E0 d\u00E9signer un joueur pr\u00E9cis.")},
        {QStringLiteral("gps_fixed"),
         QStringLiteral("Terrain de tir"),
         QStringLiteral("Sur un but ou un tir rat\u00E9, tape l'endroit du tir sur le demi-terrain affich\u00E9 : la zone est d\u00E9duite automatiquement. Par d\u00E9faut, le tir compte en Attaque plac\u00E9e \u2014 touche Contre-attaque seulement si c'est le cas.")},
        {QStringLiteral("timer"),
         QStringLiteral("Mi-temps / tiers-temps"),
         QStringLiteral("Le bouton en haut d\u00E9clenche la pause (mi-temps, ou fin de tiers-temps selon le format choisi) et propose un topo audio des stats de la p\u00E9riode qui vient de se terminer.")},
        {QStringLiteral("bar_chart"),
         QStringLiteral("Bilan du match"),
         QStringLiteral("\u00C0 tout moment, consulte le r\u00E9sum\u00E9 complet : stats d'\u00E9quipe par p\u00E9riode, d\u00E9tail par gardien (arr\u00EAts, buts encaiss\u00E9s, zone \u00E0 travailler) et d\u00E9tail par joueur.")},
        {QStringLiteral("insert_chart"),
         QStringLiteral("Statistiques visuelles & carte de tirs"),
         QStringLiteral("Des graphiques (buteurs, efficacit\u00E9 par zone, timeline) et une carte de tirs filtrable par \u00E9quipe ou par joueur pour visualiser o\u00F9 \u00E7a marque et o\u00F9 \u00E7a rate.")},
        {QStringLiteral("folder"),
         QStringLiteral("Mes matchs"),
         QStringLiteral("Chaque match peut \u00EAtre sauvegard\u00E9 dans la biblioth\u00E8que pour \u00EAtre repris ou consult\u00E9 plus tard, sans rien perdre en cas de fermeture accidentelle de l'appli.")},
        {QStringLiteral("leaderboard"),
         QStringLiteral("Statistiques de saison"),
         QStringLiteral("Cumule les stats sur plusieurs matchs : par joueur, ou vue \u00C9quipe (victoires/nuls/d\u00E9faites, buts, filtre par adversaire).")},
        {QStringLiteral("video_library"),
         QStringLiteral("Analyse vid\u00E9o"),
         QStringLiteral("Si une vid\u00E9o est charg\u00E9e, retrouve chaque action reli\u00E9e \u00E0 son instant exact, filtre par type d'action ou par joueur, et g\u00E9n\u00E8re les temps forts automatiquement. Une action mal plac\u00E9e (deux actions trop rapproch\u00E9es) se recale avec l'ic\u00F4ne \U0001F4C5.")},
        {QStringLiteral("content_cut"),
         QStringLiteral("S\u00E9quences de jeu"),
         QStringLiteral("Isole une d\u00E9fense \u00E0 retenir, une combinaison d'attaque : marque un d\u00E9but et une fin dans la vid\u00E9o, \u00E9tiquette la s\u00E9quence (D\u00E9fense, Attaque, Transition, ou libre), puis retrouve-la tri\u00E9e par \u00E9tiquette. L'ic\u00F4ne crayon renomme une \u00E9tiquette enti\u00E8re ou une seule s\u00E9quence, pour distinguer par exemple deux \u00AB D\u00E9fense \u00BB.")},
        {QStringLiteral("brush"),
         QStringLiteral("Dessin sur vid\u00E9o"),
         QStringLiteral("Trace une fl\u00E8che ou un trait libre sur l'image pour montrer un d\u00E9placement ou un sch\u00E9ma \u2014 pendant la lecture, ou au marquage d'une s\u00E9quence pour que le dessin suive tout le clip \u00E0 la relecture.")},
        {QStringLiteral("picture_as_pdf"),
         QStringLiteral("Export"),
         QStringLiteral("G\u00E9n\u00E8re un rapport PDF complet (toutes les stats du match) ou exporte le d\u00E9tail brut en CSV, \u00E0 partager ou archiver.")},
        {QStringLiteral("flag"),
         QStringLiteral("C'est parti !"),
         QStringLiteral("Bon match, et n'h\u00E9site pas \u00E0 remonter tout bug ou id\u00E9e !")},
    };
    // The list has static storage, so the reference outlives this call.
    return steps;
}

} // namespace kelvoran

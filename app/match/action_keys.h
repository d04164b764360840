#pragma once

#include <QString>

// Title keys of the event record. Every count in the application compares these bytes, so
// they are written once here: some emoji carry the variation selector U+FE0F, some do not.
namespace kelvoran::keys {

inline const QString goal = QStringLiteral("\U0001F7E2 But");
inline const QString missedShot = QStringLiteral("\U0001F534 Tir Rat\u00e9");
inline const QString turnover = QStringLiteral("\u26A0\uFE0F Perte de Balle");
inline const QString save = QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat Gardien");
// Saves are counted on this shorter prefix, so older titles still count.
inline const QString savePrefix = QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat");
inline const QString interception = QStringLiteral("\u26A1 Interception");
inline const QString foul = QStringLiteral("\u26A0\uFE0F Faute");
inline const QString periodBreak = QStringLiteral("\u23F8\uFE0F MI-TEMPS");
inline const QString laterPeriodBreak = QStringLiteral("\u23F8\uFE0F MI-TEMPS 2");
inline const QString timeOut = QStringLiteral("\u23F1\uFE0F Temps Mort");
inline const QString customPrefix = QStringLiteral("\U0001F3F7\uFE0F ");

// Parts of a title after the key, each introduced by " · ".
inline const QString partSeparator = QStringLiteral(" \u00b7 ");
inline const QString counterAttack = QStringLiteral(" \u00b7 Contre-attaque");
inline const QString placedAttack = QStringLiteral(" \u00b7 Attaque plac\u00e9e");
inline const QString cagePart = QStringLiteral(" \u00b7 Cage: ");
inline const QString goaliePart = QStringLiteral(" \u00b7 GB ");
inline const QString zonePart = QStringLiteral(" \u00b7 Zone: ");
inline const QString passivePlay = QStringLiteral("Jeu passif");

// Team keys.
inline const QString home = QStringLiteral("HOME");
inline const QString away = QStringLiteral("AWAY");
inline const QString referee = QStringLiteral("ARBITRAGE");
inline const QString legacyHome = QStringLiteral("QJX MERVAUX");

} // namespace kelvoran::keys

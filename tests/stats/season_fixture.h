/*
 * Writes five JSON files into the "saved_matches" folder of a data folder, where the season tests
 * read them back through the match library. Names, dates, scores and rosters work as one set: the
 * order, totals and player lists expected by those tests are derived from them, so one changed
 * value moves several expectations.
 */
#pragma once

// A small library on disk for the season statistics: four readable matches (one without
// "homeRoster", opponent names typed with a leading blank, blank, or not at all, events that
// can't be read) and one file that can't be decoded.

#include <QDir>
#include <QString>

#include "core/file_io.h"

namespace kelvoran::testing {

inline void writeSeasonLibrary(const QString& dataFolder)
{
    const QString folder = dataFolder + QStringLiteral("/saved_matches");
    QDir().mkpath(folder);
    auto write = [&](const QString& name, const QByteArray& text) { writeFileAtomically(folder + u'/' + name, text); };
    const QByteArray goal = R"j({"timestampMs":1000,"team":"HOME","playerNumber":9,"actionTitle":"\uD83D\uDFE2 But (Aile G) \u00b7 Attaque plac\u00e9e","videoPositionMs":null,"shotX":0.1,"shotY":0.2})j";
    const QByteArray miss = R"j({"timestampMs":2000,"team":"HOME","playerNumber":9,"actionTitle":"\uD83D\uDD34 Tir Rat\u00e9 (Central)"})j";
    // The roster reads as 7, 9, 12: 12.8 loses its fraction and "x" is dropped. Of the thirteen
    // entries in "database", six are kept as home events.
    write(QStringLiteral("match_1.json"),
          R"j({"version":2,"savedAt":"2026-03-07T09:05:00","homeName":"Mervaux","opponentName":"Orvanne","homeScore":28,"awayScore":25,)j"
          R"j("homeRoster":[7,9,12.8,"x"],"database":[)j" + goal + "," + miss + "," + miss + R"j(,)j"
          R"j({"timestampMs":3000,"team":"HOME","playerNumber":9,"actionTitle":"\uD83D\uDEE1\uFE0F Arr\u00eat Gardien \u00b7 Cage: Haut G"},)j"
          R"j({"timestampMs":3500,"team":"AWAY","playerNumber":9,"actionTitle":"\uD83D\uDFE2 But (Pivot)"},)j"
          R"j({"timestampMs":3600,"team":"QJX MERVAUX","playerNumber":9,"actionTitle":"\uD83D\uDFE2 But (Pivot)"},)j"
          R"j({"timestampMs":3700,"team":"HOME","playerNumber":9,"actionTitle":"\uD83C\uDFF7\uFE0F Poteau"},)j"
          R"j({"timestampMs":4000,"team":"HOME","playerNumber":7,"actionTitle":"\u26A0\uFE0F Perte de Balle (Mauvaise passe)"},)j"
          R"j({"timestampMs":5000,"team":"HOME","playerNumber":9,"actionTitle":"\u26A0\uFE0F Faute (Carton Jaune)"},)j"
          R"j({"timestampMs":6000,"team":"HOME","playerNumber":9.0,"actionTitle":"\uD83D\uDFE2 But"},)j"
          R"j({"timestampMs":6100,"team":"HOME","actionTitle":"\uD83D\uDFE2 But"},)j"
          R"j({"timestampMs":6200,"team":"HOME","playerNumber":9,"actionTitle":7},"goal"],"savedMatchId":"match_1"})j");
    // Without "homeRoster" this goal of number 9 enters no player line.
    write(QStringLiteral("match_2.json"),
          R"j({"version":2,"createdAt":"2026-03-01T18:30:00","opponentName":" Orvanne","homeScore":20,"awayScore":20,"database":[)j" + goal
              + R"j(],"savedMatchId":"match_2"})j");
    write(QStringLiteral("match_3.json"),
          R"j({"version":2,"savedAt":"2026-03-10T20:00:00","opponentName":"   ","homeScore":18,"awayScore":30,"homeRoster":[9],"savedMatchId":"match_3"})j");
    // Without "awayScore" the match reads as 31 to 0.
    write(QStringLiteral("match_4.json"),
          R"j({"version":2,"savedAt":"2026-02-20T15:00:00","homeScore":31.7,"homeRoster":[9,4],"database":"none","savedMatchId":"match_4"})j");
    // Its date would make it the newest match, so decoding it would shift the indexes the tests
    // use.
    write(QStringLiteral("match_5.json"), R"j({"version":2,"savedAt":"2026-03-11T20:00:00","homeRoster":[1)j");
}

} // namespace kelvoran::testing

#pragma once

#include <QString>

#include <optional>

#include "kelvoran_app_export.h"
#include "match/shot_location.h"

namespace kelvoran {

// What the detail dialogs of one recording answered. Only the answers the action key asks
// for are read; the others are ignored (a missed shot never names a goalkeeper).
struct ActionAnswers {
    int playerNumber = 0;
    std::optional<ShotLocation> shot;  // goal, missed shot
    std::optional<QString> option;     // error type, shot type, interception type or sanction
    bool turnoverZoneAsked = false;    // "📍 Zone" was chosen instead of an error type
    std::optional<QString> turnoverZone;
    std::optional<QString> goalZone;   // goal, save
    std::optional<int> concedingGoalie; // goal
};

// The answer of the error-type dialog that asks for the turnover zone instead; never part of
// a title.
inline const QString turnoverZoneMarker = QStringLiteral("__ZONE__");

// "Contre-attaque" for a counter-attack, "Attaque placée" for anything else.
KELVORAN_APP_EXPORT QString phaseWord(const QString& phase);

// The action title of one recording: the key, its detail in brackets, then its parts.
KELVORAN_APP_EXPORT QString composeActionTitle(const QString& key, const ActionAnswers& answers);

} // namespace kelvoran

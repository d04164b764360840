#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "kelvoran_app_export.h"

// Rules of the two rosters: how a typed shirt number is read and added, and when the typed
// home name is worth remembering. Plain functions over plain values.
namespace kelvoran {

// A typed shirt number: a decimal integer with an optional sign, blanks around it ignored.
// Anything else (letters, a fraction, a number too large for an int) is none.
KELVORAN_APP_EXPORT std::optional<int> parseShirtNumber(const QString& text);

enum class RosterAddOutcome {
    Invalid,   // nothing typed, or not an integer
    Duplicate, // already in the roster: nothing changed
    Added,
};

struct RosterAddResult {
    RosterAddOutcome outcome = RosterAddOutcome::Invalid;
    std::optional<int> number; // the parsed number (also for a duplicate)
};

// How the goalkeeper set follows an added number.
enum class GoalieMark {
    AddOnly,    // a goalkeeper is added to the set; a field player leaves it untouched
    AddOrRemove // a goalkeeper is added to the set; a field player is taken out of it
};

// Adds the number typed in text to roster (kept ascending, each number once) and marks it
// as a goalkeeper when asGoalie. A duplicate changes neither the roster nor the goalkeepers.
KELVORAN_APP_EXPORT RosterAddResult addShirtNumber(QList<int>& roster, QList<int>& goalies, const QString& text,
                                                   bool asGoalie, GoalieMark mark);

// Removes the number from the roster and from the goalkeeper set.
KELVORAN_APP_EXPORT void removeShirtNumber(QList<int>& roster, QList<int>& goalies, int number);

// "Le numéro 12 existe déjà."
KELVORAN_APP_EXPORT QString duplicateNumberMessage(int number);

// The home name to offer for remembering at a launch, or none: nothing typed, or the typed
// name (blanks around it aside) is already exactly the remembered one. Case counts.
KELVORAN_APP_EXPORT std::optional<QString> rememberNameOffer(const QString& typedName, const QString& rememberedName);

} // namespace kelvoran

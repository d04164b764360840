#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "kelvoran_app_export.h"
#include "match/custom_action_meta.h"

namespace kelvoran {

// The side file of the custom actions and its exchange copy hold the same bytes: the list as
// one compact JSON array, in list order.
KELVORAN_APP_EXPORT QByteArray encodeCustomActions(const QList<CustomActionMeta>& actions);

// A received file is refused above this size: a list of custom actions holds a few dozen
// short entries, and every entry becomes two buttons.
inline constexpr qint64 kMaxCustomActionsImportBytes = 1 << 20;

// The most custom actions the list holds, and so a received file may bring. Every one is a
// row of two buttons on both team panels, 52 px high: 100 rows are ten screens of scrolling
// per team in the middle of a match, far past what a coach tags with, while a file of 1 MiB
// could otherwise bring some 28,000 of them and freeze every start.
inline constexpr qsizetype kMaxCustomActions = 100;

// What reading a received file gave, with the reason of a refusal.
struct KELVORAN_APP_EXPORT CustomActionsImport {
    enum class Outcome { Read, NotJson, NotAList, BadEntry, TooMany };
    Outcome outcome = Outcome::NotJson;
    QList<CustomActionMeta> actions; // in file order, when read: those whose id can be used
    QList<CustomActionMeta> refused; // in file order: those whose id is empty or reserved

    // The bytes of a received file (none: it could not be read or was too large).
    static CustomActionsImport fromBytes(const std::optional<QByteArray>& bytes);
    // The message the user gets for a refusal; empty when the file was read.
    [[nodiscard]] QString refusalMessage() const;
};

// Appends, in order, the actions whose id is not in the list yet (an id listed twice is taken
// once) while the list holds fewer than kMaxCustomActions; values are kept as received.
struct CustomActionsMerge {
    int added = 0;
    int leftOut = 0; // new ones that found no room under the limit
};
KELVORAN_APP_EXPORT CustomActionsMerge mergeCustomActions(QList<CustomActionMeta>& into, const QList<CustomActionMeta>& received);

// The message after an import that was read: what was added, what was refused and why, what
// the limit left out.
KELVORAN_APP_EXPORT QString importReport(const CustomActionsMerge& merge, const QList<CustomActionMeta>& refused);

// The message of the add dialog for a name whose id can't be used; none when it can.
KELVORAN_APP_EXPORT std::optional<QString> addRefusal(const QList<CustomActionMeta>& actions, const QString& name, const QString& id);

// Whether a label is already used, letter case ignored (the add dialog refuses it then).
KELVORAN_APP_EXPORT bool customLabelTaken(const QList<CustomActionMeta>& actions, const QString& label);

// The six colours offered by the add dialog, the first being the initial choice.
KELVORAN_APP_EXPORT const QList<quint32>& customActionColors();

} // namespace kelvoran

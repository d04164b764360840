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

// What reading a received file gave, with the reason of a refusal.
struct KELVORAN_APP_EXPORT CustomActionsImport {
    enum class Outcome { Read, NotJson, NotAList, BadEntry };
    Outcome outcome = Outcome::NotJson;
    QList<CustomActionMeta> actions; // in file order, when read

    // The bytes of a received file (none: it could not be read or was too large).
    static CustomActionsImport fromBytes(const std::optional<QByteArray>& bytes);
    // The message the user gets for a refusal; empty when the file was read.
    [[nodiscard]] QString refusalMessage() const;
};

// Appends, in order, the actions whose id is not in the list yet (an id listed twice is taken
// once); values are kept as received. Returns how many were appended.
KELVORAN_APP_EXPORT int mergeCustomActions(QList<CustomActionMeta>& into, const QList<CustomActionMeta>& received);

// Whether a label is already used, letter case ignored (the add dialog refuses it then).
KELVORAN_APP_EXPORT bool customLabelTaken(const QList<CustomActionMeta>& actions, const QString& label);

// The six colours offered by the add dialog, the first being the initial choice.
KELVORAN_APP_EXPORT const QList<quint32>& customActionColors();

} // namespace kelvoran

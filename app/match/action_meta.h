#pragma once

#include <QString>

#include <array>
#include <optional>

#include "kelvoran_app_export.h"

namespace kelvoran {

// One row of the constant table of built-in actions.
struct ActionMeta {
    QString key;
    QString label;
    QString icon; // Material icon name
    quint32 color = 0;
};

// The six built-in actions, in their fixed order.
KELVORAN_APP_EXPORT const std::array<ActionMeta, 6>& builtInActions();

// The row whose key starts the title (rows tested in table order), if any.
KELVORAN_APP_EXPORT const ActionMeta* builtInActionForTitle(const QString& title);

} // namespace kelvoran

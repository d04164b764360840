#pragma once

#include <QColor>
#include <QString>

#include "core/json.h"
#include "kelvoran_app_export.h"

namespace kelvoran {

// A user-defined action. Its id ("🏷️ " + label) is the title key of every event recorded with it.
struct KELVORAN_APP_EXPORT CustomActionMeta {
    QString id;
    QString label;
    quint32 colorValue = 0;

    [[nodiscard]] QColor color() const { return QColor::fromRgba(colorValue); }

    [[nodiscard]] json::bj::object toJson() const;
    static CustomActionMeta fromJson(const json::bj::value& value);

    bool operator==(const CustomActionMeta&) const = default;
};

} // namespace kelvoran

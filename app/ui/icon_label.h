#pragma once

#include <QLabel>

#include "kelvoran_app_export.h"

namespace kelvoran {

// A Material icon shown as a picture (not a button), drawn from the icon font.
class KELVORAN_APP_EXPORT IconLabel : public QLabel {
    Q_OBJECT
public:
    IconLabel(const QString& iconName, quint32 color, int size, QWidget* parent = nullptr);
};

} // namespace kelvoran

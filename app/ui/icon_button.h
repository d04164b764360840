#pragma once

#include <QToolButton>

#include "kelvoran_app_export.h"

namespace kelvoran {

// An icon-only button drawn from the Material icon font; its tooltip is also its accessible
// name.
class KELVORAN_APP_EXPORT IconButton : public QToolButton {
    Q_OBJECT
public:
    IconButton(const QString& iconName, const QString& tooltip, quint32 color, int iconSize, QWidget* parent = nullptr);

    void setIconName(const QString& iconName, quint32 color);
    void setTip(const QString& tooltip);
    [[nodiscard]] const QString& iconName() const { return iconName_; }

private:
    QString iconName_;
    quint32 color_ = 0;
    int iconSize_;
};

} // namespace kelvoran

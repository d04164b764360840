#pragma once

#include <QColor>
#include <QPushButton>

#include "kelvoran_app_export.h"

namespace kelvoran {

// A team panel's action button: filled with the action's colour, corners of radius 12, a
// white icon (size 20), a 10 px gap and the white label, centred; a long label is cut with an
// ellipsis. Built-in actions and custom actions share it.
class KELVORAN_APP_EXPORT StatButton : public QPushButton {
    Q_OBJECT
public:
    StatButton(const QString& label, const QString& iconName, const QColor& color, QWidget* parent = nullptr);

    [[nodiscard]] QString iconName() const { return iconName_; }
    [[nodiscard]] QColor color() const { return color_; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName_;
    QColor color_;
};

} // namespace kelvoran

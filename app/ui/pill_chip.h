#pragma once

#include <QPushButton>

#include "kelvoran_app_export.h"

namespace kelvoran {

// A rounded choice chip: one of a few exclusive choices, drawn filled while selected.
// Clicking it emits clicked(); the owner decides what becomes selected.
class KELVORAN_APP_EXPORT PillChip : public QPushButton {
    Q_OBJECT
public:
    explicit PillChip(const QString& text, QWidget* parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return selected_; }
    // Background of the selected chip (default: the primary blue).
    void setSelectedColor(quint32 color);
    // Text of the chip while not selected (default: the secondary text colour).
    void setUnselectedTextColor(quint32 color);

private:
    void restyle();

    bool selected_ = false;
    quint32 selectedColor_;
    quint32 unselectedTextColor_;
};

} // namespace kelvoran

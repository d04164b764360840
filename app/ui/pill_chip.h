#pragma once

#include <QFont>

#include "ui/choice_button.h"

#include "kelvoran_app_export.h"

namespace kelvoran {

// A rounded choice chip: one of a few exclusive choices, drawn filled while selected.
// Clicking it (or its accessible toggle action) emits clicked(); the owner decides what becomes
// selected.
class KELVORAN_APP_EXPORT PillChip : public ChoiceButton {
    Q_OBJECT
public:
    explicit PillChip(const QString& text, QWidget* parent = nullptr);

    void setSelected(bool selected);
    // Background of the selected chip (default: the primary blue).
    void setSelectedColor(quint32 color);
    // Text of the chip while not selected (default: the secondary text colour).
    void setUnselectedTextColor(quint32 color);
    // Weights of the text while selected and while not (default: semi-bold for both).
    void setTextWeights(QFont::Weight selected, QFont::Weight unselected);

private:
    void restyle();

    quint32 selectedColor_;
    quint32 unselectedTextColor_;
    QFont::Weight selectedWeight_ = QFont::DemiBold;
    QFont::Weight unselectedWeight_ = QFont::DemiBold;
};

} // namespace kelvoran

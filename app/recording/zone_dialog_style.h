#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;

namespace kelvoran {
class AppDialog;
}

// The shared look of the court, turnover-zone and goal-zone dialogs.
namespace kelvoran::zoneDialogStyle {

inline constexpr quint32 background = 0xFF12305C;
inline constexpr quint32 title = 0xFFEAF1FB;
inline constexpr quint32 hint = 0xFF9DB3D4;
inline constexpr quint32 chosen = 0xFFFFC107;
inline constexpr quint32 primary = 0xFF2E7DD7;

// The centred bold title these dialogs share.
void styleTitle(AppDialog* dialog);
// A hint or caption line in the placeholder colour.
QLabel* hintLabel(const QString& text);
// The bold line that shows the chosen zone, or the placeholder before there is one.
void showZoneLine(QLabel* label, const QString& placeholder, const QString& zone);
// "Passer", "🎯 Jet de 7m": outlined.
void styleOutlined(QPushButton* button);
// "Valider": filled in the primary blue, greyed out while disabled.
void styleFilled(QPushButton* button);
// A phase chip: a pill, filled when selected, outlined otherwise.
void styleChip(QPushButton* chip, bool selected);

} // namespace kelvoran::zoneDialogStyle

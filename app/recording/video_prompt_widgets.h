#pragma once

#include <QString>

#include "kelvoran_app_export.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The pieces of the video area's prompts (no video yet, the camera closed): a dim icon and
// text, a filled button and a text button on black.
namespace kelvoran::videoPrompt {

inline constexpr quint32 kWhite70 = 0xB3FFFFFF;

KELVORAN_APP_EXPORT QLabel* icon(const QString& iconName, QWidget* parent);
KELVORAN_APP_EXPORT QLabel* dimText(const QString& text, QWidget* parent);
KELVORAN_APP_EXPORT QPushButton* filledButton(const QString& text, const QString& iconName, int textSize, quint32 background,
                                              QWidget* parent);
KELVORAN_APP_EXPORT QPushButton* textButton(const QString& text, const QString& iconName, QWidget* parent);
// A column whose content is centred vertically: add to it, then call finishColumn.
KELVORAN_APP_EXPORT QVBoxLayout* centredColumn(QWidget* page);
KELVORAN_APP_EXPORT void finishColumn(QVBoxLayout* layout);

} // namespace kelvoran::videoPrompt

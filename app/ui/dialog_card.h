#pragma once

#include <QString>

#include "kelvoran_app_export.h"

class QLabel;

namespace kelvoran {

class AppDialog;

// Gives a dialog's card a background of its own (several dialogs sit on the field colour
// rather than the card colour).
KELVORAN_APP_EXPORT void setDialogCardColor(AppDialog* dialog, quint32 argbColor);

// A word-wrapped paragraph in the given colour and size that never reads its text as markup:
// it may carry a name the user typed or a file brought.
KELVORAN_APP_EXPORT QLabel* addPlainParagraph(AppDialog* dialog, const QString& text, quint32 argbColor, double pixelSize);

} // namespace kelvoran

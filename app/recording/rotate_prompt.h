#pragma once

#include <QWidget>

#include "kelvoran_app_export.h"

namespace kelvoran {

// Shown instead of the live page when the window is too narrow for it.
class KELVORAN_APP_EXPORT RotatePrompt : public QWidget {
    Q_OBJECT
public:
    explicit RotatePrompt(QWidget* parent = nullptr);
};

} // namespace kelvoran

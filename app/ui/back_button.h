#pragma once

#include <QPushButton>

#include "kelvoran_app_export.h"

namespace kelvoran {

// The back arrow at the left of a full page's app bar, named "Retour".
KELVORAN_APP_EXPORT QPushButton* makeBackButton(QWidget* parent = nullptr);

} // namespace kelvoran

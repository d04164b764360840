#pragma once

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

namespace kelvoran {

// The version as the About dialog shows it: "2.1.0 (7)".
KELVORAN_APP_EXPORT QString aboutVersionText(const QString& version, const QString& buildNumber);

// The product name, what it is for and the version of the running build; "Fermer" or a tap
// outside closes it.
class KELVORAN_APP_EXPORT AboutDialog : public AppDialog {
    Q_OBJECT
public:
    AboutDialog(QWidget* parent, const QString& versionText);
};

} // namespace kelvoran

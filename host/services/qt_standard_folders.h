#pragma once

#include <platform/services.h>

namespace kelvoran::host {

// The XDG data home stands for the application-support folder on this desktop.
class QtStandardFolders : public StandardFolders {
public:
    QCoro::Task<QString> applicationSupportDirectory() override;
    // The same folder, at once; empty when there is none.
    static QString supportFolder();
    [[nodiscard]] QString temporaryDirectory() const override;
};

} // namespace kelvoran::host

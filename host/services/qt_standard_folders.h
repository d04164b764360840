#pragma once

#include <platform/services.h>

namespace kelvoran::host {

// The XDG data home stands for the application-support folder on this desktop.
class QtStandardFolders : public StandardFolders {
public:
    QCoro::Task<QString> applicationSupportDirectory() override;
    [[nodiscard]] QString temporaryDirectory() const override;
};

} // namespace kelvoran::host

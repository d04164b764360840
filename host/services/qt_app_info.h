#pragma once

#include <platform/services.h>

namespace kelvoran::host {

// Version and build number fixed when the application was built.
class QtAppInfo : public AppInfo {
public:
    [[nodiscard]] QString version() const override;
    [[nodiscard]] QString buildNumber() const override;
};

} // namespace kelvoran::host

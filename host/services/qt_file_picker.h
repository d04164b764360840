#pragma once

#include <platform/services.h>

namespace kelvoran::host {

// The desktop's open-file dialog, filtered by extensions.
class QtFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickFile(QWidget* parent, QStringList extensions) override;
};

} // namespace kelvoran::host

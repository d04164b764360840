#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "kelvoran_app_export.h"

namespace kelvoran {

// The whole content of a file the user picked, when it is no larger than maxBytes; none when
// it can't be read or is larger. A picked file may be anything (a video, a disk image), so
// no more than maxBytes + 1 bytes are ever read into memory.
KELVORAN_APP_EXPORT std::optional<QByteArray> readFileAtMost(const QString& path, qint64 maxBytes);

} // namespace kelvoran

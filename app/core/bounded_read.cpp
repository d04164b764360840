#include "core/bounded_read.h"

namespace kelvoran {

std::optional<QByteArray> readFileAtMost(const QString& path, qint64 maxBytes)
{
    // The data folder's reader: a FIFO or a device picked under a ".json" name is refused at
    // once instead of blocking the screen, and the size is checked on what was read.
    return readRegularFile(path, maxBytes);
}

} // namespace kelvoran

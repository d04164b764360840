#include "core/bounded_read.h"

#include <QFile>

namespace kelvoran {

std::optional<QByteArray> readFileAtMost(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size is checked on what was read, not on what the folder says: a device or a pipe
    // reports no size.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

} // namespace kelvoran

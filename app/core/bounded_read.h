#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "kelvoran_app_export.h"

namespace kelvoran {

// The whole content of a file the user picked, when it is a regular file no larger than
// maxBytes; none when it can't be read, is larger or is anything else (a FIFO, a device). A
// picked file may be anything (a video, a disk image), so no more than maxBytes + 1 bytes are
// ever read into memory, and opening it never waits.
KELVORAN_APP_EXPORT std::optional<QByteArray> readFileAtMost(const QString& path, qint64 maxBytes);

// The reader of the data folder's files (core/file_io.h) with a limit of the caller's: the
// whole content of a regular file of at most maxBytes, opened without waiting; none otherwise,
// with the reason in *error when asked for.
KELVORAN_APP_EXPORT std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes,
                                                              QString* error = nullptr);

// Whether something that is not a regular file (a FIFO, a device, a folder, a socket) lies at
// path, links followed. Checked before a path that a user picked or a file named is handed to
// a player, which would wait for ever on a FIFO; a missing file is the player's to report.
KELVORAN_APP_EXPORT bool isSpecialFile(const QString& path);

} // namespace kelvoran

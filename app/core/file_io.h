#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/json.h"
#include "kelvoran_app_export.h"

namespace kelvoran {

// Whole-file reads and writes of the data files. Writes replace the file atomically: the bytes
// go to a temporary file in the same folder, are synced, then renamed over the old file, so a
// crash leaves the old or the new content, never a torn file.
KELVORAN_APP_EXPORT std::optional<QByteArray> readWholeFile(const QString& path);
// Throws std::runtime_error with the reason on failure.
KELVORAN_APP_EXPORT void writeFileAtomically(const QString& path, const QByteArray& bytes);
// The parsed content of a JSON file; none when it is missing, unreadable or not valid JSON.
KELVORAN_APP_EXPORT std::optional<json::bj::value> readJsonFile(const QString& path);
// False on failure, for callers that swallow errors.
KELVORAN_APP_EXPORT bool tryWriteFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace kelvoran

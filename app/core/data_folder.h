#pragma once

#include <QString>

#include <optional>

#include "kelvoran_app_export.h"

namespace kelvoran {

// The application's data folder below a base folder (the application-support folder, or
// the temporary folder when the platform has none).
KELVORAN_APP_EXPORT QString dataFolderTarget(const QString& baseFolder);

// Moves the folder of an earlier installation into the target when the target does not exist
// yet (the first existing legacy folder wins; failures are ignored), then creates the target
// if it is still missing. Returns the target. Throws std::runtime_error when it cannot be
// created or something other than a folder stands in its place.
KELVORAN_APP_EXPORT QString prepareDataFolder(const QString& baseFolder, const std::optional<QString>& home);

// HOME, else none (an empty value counts as unset).
KELVORAN_APP_EXPORT std::optional<QString> homeFromEnvironment();

} // namespace kelvoran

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

// The folder the application works in, chosen as start-up does: the data folder below
// baseFolder (the temporary folder when empty); when something stands in its way, the one below
// the temporary folder, and `unusableTarget` names the folder that was left. Throws
// std::runtime_error when neither can be made.
struct DataFolderChoice {
    QString folder;
    std::optional<QString> unusableTarget;
};
KELVORAN_APP_EXPORT DataFolderChoice chooseDataFolder(const QString& baseFolder, const std::optional<QString>& home);

// Keeps every other process off a data folder for as long as it lives: two copies of the
// application writing the same autosave and library would overwrite each other's match. The
// system lets go of the lock when the holder ends, even by a crash, so a copy that died never
// locks the next one out.
class KELVORAN_APP_EXPORT DataFolderLock {
public:
    // Takes the lock of folder at once, without waiting. A lock file that cannot be opened (a
    // read-only folder) guards nothing and keeps nobody out.
    explicit DataFolderLock(const QString& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Another process holds the folder.
    [[nodiscard]] bool heldElsewhere() const { return heldElsewhere_; }

    static QString fileName() { return QStringLiteral("instance.lock"); }

private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
};

// HOME, else none (an empty value counts as unset).
KELVORAN_APP_EXPORT std::optional<QString> homeFromEnvironment();

} // namespace kelvoran

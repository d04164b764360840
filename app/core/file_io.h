#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

#include "core/json.h"
#include "kelvoran_app_export.h"

namespace kelvoran {

// The one layer through which every data file (autosave, library records, side files) is read
// and written.
//
// Reads take regular files only (links are followed to one), up to kMaxDataFileBytes: a FIFO
// or a device named like a data file is refused at once instead of blocking or filling memory.
//
// Writes never touch the old file before the new bytes are safely on disk: they go to a fresh
// temporary file beside it (".<name>.XXXXXX.tmp"), each step is checked (write, sync, close),
// the temporary file is renamed over the old name and the folder is synced so that the rename
// survives a power cut. A symbolic link at the name is replaced by the file, never written
// through. Any failure removes the temporary file, leaves the old file as it was and throws.

// Far above any real match, low enough that a runaway file cannot exhaust memory.
inline constexpr qint64 kMaxDataFileBytes = 256LL * 1024 * 1024;

class KELVORAN_APP_EXPORT FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& what) : std::runtime_error(what) {}
};

// What tells one version of a file from another: any rewrite changes at least one of these.
struct FileIdentity {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at path (links followed); none for a missing file or
// anything that is not a regular file.
KELVORAN_APP_EXPORT std::optional<FileIdentity> regularFileIdentity(const QString& path);

// The whole content; none when the file is missing, not a regular file, larger than the limit
// or unreadable. The reason goes to *error when asked for.
KELVORAN_APP_EXPORT std::optional<QByteArray> readWholeFile(const QString& path, QString* error = nullptr);
// The parsed content of a JSON file; none when it can't be read or is not valid JSON.
KELVORAN_APP_EXPORT std::optional<json::bj::value> readJsonFile(const QString& path);

// Throws FileError with the failed step and the system's reason.
KELVORAN_APP_EXPORT void writeFileAtomically(const QString& path, const QByteArray& bytes);
// False on failure, for callers that swallow errors.
KELVORAN_APP_EXPORT bool tryWriteFileAtomically(const QString& path, const QByteArray& bytes);

// Deletes a file (or a link, never its target) and syncs its folder. A missing file counts as
// deleted. Throws FileError.
KELVORAN_APP_EXPORT void removeFileDurably(const QString& path);
// Renames within one file system and syncs the folders; refuses to replace an existing file.
// Throws FileError.
KELVORAN_APP_EXPORT void moveFileDurably(const QString& from, const QString& to);

// Removes the temporary files that a write interrupted by a crash or a kill left in folder
// (not in its sub-folders). Returns how many were removed.
KELVORAN_APP_EXPORT int removeStaleTemporaryFiles(const QString& folder);
// Whether a file name is one of the temporary names of the writes above.
KELVORAN_APP_EXPORT bool isTemporaryWriteName(const QString& fileName);

} // namespace kelvoran

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/json.h"
#include "kelvoran_app_export.h"
#include "library/saved_match_record.h"

namespace kelvoran {

// The file that hands a saved match to another user: the library record as it stands,
// compact JSON, named "kelvoran_" + the match name in file form + ".json".

// The match name: the trimmed label, else the stored names as stored joined by "_vs_"
// ("Match" and "Adversaire" standing in for names that are not there).
KELVORAN_APP_EXPORT QString exchangeMatchName(const SavedMatchRecord& record);
// Every run of characters other than ASCII letters, digits, "_" and "-" becomes one "_".
// Cut to a length every file system takes.
KELVORAN_APP_EXPORT QString exchangeFileForm(const QString& matchName);
// The exchange file of a record in the given folder.
KELVORAN_APP_EXPORT QString exchangeFilePath(const QString& folder, const SavedMatchRecord& record);
// What goes to the share sheet: the exchange file, then the match's local video when the
// record is in file mode and the video is still there.
KELVORAN_APP_EXPORT QStringList exchangeShareFiles(const QString& exchangeFile, const SavedMatchRecord& record);

// A received file is refused above this size (a long match with drawings is a few MB).
inline constexpr qint64 kMaxExchangeImportBytes = 64LL << 20;

// The received record made ready for the library: "savedMatchId" and "savedAt" set (a key
// already there keeps its place, a new one goes last), every voice-note path that does not
// lie in audioFolder cleared and the others kept in their resolved spelling, so that deleting
// a note of the imported match can never touch a file elsewhere, and "lastLocalVideoPath"
// cleared (it names a file of the sender's machine). Everything else stays as received.
KELVORAN_APP_EXPORT json::bj::object prepareImportedRecord(json::bj::object record, const QString& id,
                                                           const QString& savedAt, const QString& audioFolder);

// Whether path names a file inside folder, links followed for what exists.
KELVORAN_APP_EXPORT bool isPathInsideFolder(const QString& path, const QString& folder);
// The same test; the path with "." , ".." and repeated "/" removed when it passes.
KELVORAN_APP_EXPORT std::optional<QString> resolvedPathInsideFolder(const QString& path, const QString& folder);

} // namespace kelvoran

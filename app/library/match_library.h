#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/json.h"
#include "kelvoran_app_export.h"
#include "library/saved_match_record.h"

namespace kelvoran {

// The folder of saved matches: one record per file, named after its "savedMatchId". Every
// file is replaced atomically. Failures are reported by exceptions (save) or by return values
// and a line in the debug log (list, rename, remove), as the library screen expects.
class KELVORAN_APP_EXPORT MatchLibrary {
public:
    // dataFolder: the application data folder; the library lives in its "saved_matches".
    explicit MatchLibrary(const QString& dataFolder);

    // The folder, created (with missing parents) when it does not exist; errors are ignored.
    [[nodiscard]] QString folder() const;
    [[nodiscard]] QString fileOf(const QString& id) const;

    // Ids name files of the folder: an id is one file name (without ".json"), never a path
    // and never hidden. Operations take a record's libraryId (the name of its file), never
    // the "savedMatchId" text inside it.
    static bool isValidId(const QString& id);
    // "match_" + epoch ms, moved on by a millisecond while a file of that name exists.
    [[nodiscard]] QString newId(qint64 nowMs) const;

    // Writes snapshot + "savedMatchId", "label", "createdAt" under id (a new id when none or
    // when it cannot name a file), keeping the "label" and "createdAt" of an earlier file of
    // that id. Returns the id. Throws std::exception on a write error.
    QString save(const json::bj::object& snapshot, const std::optional<QString>& id, const QDateTime& now) const;

    // Records of the folder, newest first ("savedAt", else "createdAt"). Entries that are not
    // regular ".json" files (exactly, lower case), can't be read or don't hold a JSON object
    // are left out. The previous listing's summaries are kept by file identity (size,
    // modification and change times in nanoseconds, inode, device): every file is stat'ed and
    // only files whose identity changed (or that changed in the last two seconds) are read
    // again. The first listing of a run takes those summaries from the listing index in the
    // data folder (library/listing_index.h), which a listing rewrites whenever they changed:
    // on a thread of its own, after the listing has returned (see flushListingIndex).
    [[nodiscard]] QList<SavedMatchRecord> list() const;
    // Waits until the index handed over by the last listing is written (or has failed). The
    // application's end waits for it too.
    static void flushListingIndex();
    // Forgets what this run listed, as a new run starts: the index written, the next listing
    // starts from the index file (tests and benchmarks use it for a new run's first listing).
    static void clearListingCache();

    // False when there is no such file or it can't be rewritten (logged).
    bool rename(const QString& id, const QString& label) const;
    // True when the file is gone afterwards (also when there was none).
    bool remove(const QString& id) const;

    // Writes a record as it stands (import keeps the key order of the received file).
    void writeRecord(const QString& id, const json::bj::object& record) const;

    // Every voice-note path that a file of the folder names (events and sequences), as
    // written. Each ".json" file is read whole, including those the listing leaves out: a
    // record that can't be shown today may still be repaired and reopened.
    [[nodiscard]] QStringList audioNotePaths() const;

private:
    QString dataFolder_;
};

// The voice-note paths ("audioNotePath" of every event and sequence) that the bytes of a match
// file name; none when they are not JSON.
KELVORAN_APP_EXPORT QStringList audioNotePathsIn(const QByteArray& matchFile);

// The first record (in list order) whose stored names, lower-cased, equal the display names
// given, lower-cased. Stored names are compared as typed, so a blank around a name never matches.
KELVORAN_APP_EXPORT std::optional<SavedMatchRecord> findDuplicate(const QList<SavedMatchRecord>& records,
                                                                  const QString& homeDisplayName,
                                                                  const QString& awayDisplayName);

// "7 mars 2026, 09:05" from an ISO-8601 text (local when it has no zone); empty when none or
// unreadable.
KELVORAN_APP_EXPORT QString formatSavedDate(const std::optional<QString>& iso);

} // namespace kelvoran

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "core/file_io.h"
#include "kelvoran_app_export.h"
#include "library/saved_match_record.h"

namespace kelvoran {

// The listing index: what a listing learnt of each library file, kept in the data folder so
// that the first listing of the next run stats each file instead of reading and parsing it.
//
// It is only ever a hint. A summary is used only for a file whose identity (size, modification
// and change times in nanoseconds, inode, device) is the one the index gives; anything in doubt
// (an index that can't be read or decoded, another format, an entry that doesn't add up, a
// file whose identity differs) means that file is read again. It holds only files the record
// reader accepted.
struct IndexedFile {
    FileIdentity identity;
    // When the file was read (wall clock, ns): a file changed shortly before its reading may
    // change again without its times moving on.
    qint64 listedAtNs = 0;
    SavedMatchRecord record;
};

inline constexpr int kListingIndexFormat = 1;

// The index file of a data folder (beside "saved_matches", never in it).
KELVORAN_APP_EXPORT QString listingIndexPath(const QString& dataFolder);

// Entries by file name (".json" included); records whose summary is not known are left out.
KELVORAN_APP_EXPORT QByteArray encodeListingIndex(const QHash<QString, IndexedFile>& files);
// The entries of an index, records pointing into folder; empty when the bytes are not an index
// of this format. An entry that doesn't add up is dropped on its own.
KELVORAN_APP_EXPORT QHash<QString, IndexedFile> decodeListingIndex(const QByteArray& bytes, const QString& folder);

} // namespace kelvoran

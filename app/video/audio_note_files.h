#pragma once

#include <QString>
#include <QStringList>

#include "kelvoran_app_export.h"

// Where voice notes live and which of them may be deleted. Paths stored in a match are data:
// a match received from elsewhere may name any file, so only a file that really lies inside
// this installation's "audio_notes" folder is ever removed.
namespace kelvoran::audio_notes {

// dataDir + "/audio_notes".
KELVORAN_APP_EXPORT QString folder(const QString& dataDir);

// Creates the folder (and any missing parent) when needed and answers the absolute path of a
// new note started at epochMs: folder + "/note_" + epochMs + ".m4a", the milliseconds moved on
// while that name is taken (a clock set back must not record over a kept note).
KELVORAN_APP_EXPORT QString newNotePath(const QString& dataDir, qint64 epochMs);

// The file a stored path really designates (links followed, "." and ".." removed) when that
// file exists and lies inside the notes folder; empty otherwise.
KELVORAN_APP_EXPORT QString resolveDeletable(const QString& path, const QString& dataDir);

// Whether a path of named designates the file target (a path from resolveDeletable).
KELVORAN_APP_EXPORT bool namesFile(const QStringList& named, const QString& target);

// Deletes the note file when it may be deleted and no path of stillNamed designates the same
// file. True when a file was removed.
KELVORAN_APP_EXPORT bool deleteNoteFile(const QString& path, const QString& dataDir, const QStringList& stillNamed = {});

} // namespace kelvoran::audio_notes

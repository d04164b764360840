#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "video/audio_note_files.h"

namespace kelvoran::testing {

// A small note file in the data folder's notes folder; its path.
inline QString writeNoteFile(const QString& dataDir, const QString& name)
{
    const QString path = audio_notes::folder(dataDir) + u'/' + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("n");
    return path;
}

} // namespace kelvoran::testing

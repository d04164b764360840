/*
 * Names new voice notes and guards their deletion. deleteNoteFile resolves the path first, then
 * compares the result with the paths still in use, so different spellings of one file count as the
 * same.
 */
#include "video/audio_note_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kelvoran::audio_notes {

QString folder(const QString& dataDir)
{
    return dataDir + QStringLiteral("/audio_notes");
}

QString newNotePath(const QString& dataDir, qint64 epochMs)
{
    const QString dir = folder(dataDir);
    QDir().mkpath(dir);
    for (;; ++epochMs) {
        const QString path = dir + QStringLiteral("/note_") + QString::number(epochMs) + QStringLiteral(".m4a");
        const QFileInfo info(path);
        // exists() follows links and is false for a dangling one, hence the second test. If
        // note_1000.m4a is taken, note_1001.m4a is tried next.
        if (!info.exists() && !info.isSymLink())
            return path;
    }
}

QString resolveDeletable(const QString& path, const QString& dataDir)
{
    if (path.isEmpty())
        return {};
    const QString root = QFileInfo(folder(dataDir)).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || target.isEmpty())
        return {};
    // The added slash keeps out a sibling such as "audio_notes_old", which starts with the same
    // text.
    if (!target.startsWith(root + u'/'))
        return {};
    if (!QFileInfo(target).isFile())
        return {};
    return target;
}

bool namesFile(const QStringList& named, const QString& target)
{
    return std::any_of(named.begin(), named.end(), [&target](const QString& path) {
        return !path.isEmpty() && QFileInfo(path).canonicalFilePath() == target;
    });
}

bool deleteNoteFile(const QString& path, const QString& dataDir, const QStringList& stillNamed)
{
    const QString target = resolveDeletable(path, dataDir);
    if (target.isEmpty() || namesFile(stillNamed, target))
        return false;
    return QFile::remove(target);
}

} // namespace kelvoran::audio_notes

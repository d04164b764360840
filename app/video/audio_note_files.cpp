#include "video/audio_note_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelvoran::audio_notes {

QString folder(const QString& dataDir)
{
    return dataDir + QStringLiteral("/audio_notes");
}

QString newNotePath(const QString& dataDir, qint64 epochMs)
{
    const QString dir = folder(dataDir);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/note_") + QString::number(epochMs) + QStringLiteral(".m4a");
}

QString resolveDeletable(const QString& path, const QString& dataDir)
{
    if (path.isEmpty())
        return {};
    const QString root = QFileInfo(folder(dataDir)).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || target.isEmpty())
        return {};
    if (!target.startsWith(root + u'/'))
        return {};
    if (!QFileInfo(target).isFile())
        return {};
    return target;
}

bool deleteNoteFile(const QString& path, const QString& dataDir, const QStringList& stillNamed)
{
    const QString target = resolveDeletable(path, dataDir);
    if (target.isEmpty())
        return false;
    for (const QString& named : stillNamed) {
        if (!named.isEmpty() && QFileInfo(named).canonicalFilePath() == target)
            return false;
    }
    return QFile::remove(target);
}

} // namespace kelvoran::audio_notes

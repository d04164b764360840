/*
 * Finds or creates the folder the application works in, then guards it against a second process.
 * chooseDataFolder() tries the wanted base folder through prepareDataFolder(), which may first
 * move an older folder into place, and falls back to the temporary folder. DataFolderLock then
 * holds a lock file in the folder through an open descriptor.
 */
#include "core/data_folder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace kelvoran {

QString dataFolderTarget(const QString& baseFolder)
{
    return baseFolder + QStringLiteral("/Kelvoran");
}

std::optional<QString> homeFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("HOME"))
        return std::nullopt;
    return qEnvironmentVariable("HOME");
}

QString prepareDataFolder(const QString& baseFolder, const std::optional<QString>& home)
{
    const QString target = dataFolderTarget(baseFolder);
    if (home) {
        const QString support = *home + QStringLiteral("/Library/Application Support");
        const QString candidates[] = {support + QStringLiteral("/Kelvoran"), support + QStringLiteral("/QJXMervauxStats")};
        for (const QString& candidate : candidates) {
            // Tested before each move, so an older folder never replaces or mixes with data
            // already in the target.
            if (QFileInfo::exists(target))
                break;
            if (!QFileInfo::exists(candidate))
                continue;
            if (candidate == target)
                continue;
            // When the move fails, the next candidate gets its turn, and mkpath() below makes an
            // empty folder if none could be moved.
            if (QDir().rename(candidate, target))
                break;
        }
    }
    // A plain file in the folder's place counts as a folder that cannot be created.
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target))
        throw std::runtime_error("cannot create the data folder " + target.toStdString());
    if (!QFileInfo(target).isDir())
        throw std::runtime_error("the data folder is not a folder: " + target.toStdString());
    return target;
}

DataFolderChoice chooseDataFolder(const QString& baseFolder, const std::optional<QString>& home)
{
    const QString base = baseFolder.isEmpty() ? QDir::tempPath() : baseFolder;
    try {
        return {prepareDataFolder(base, home), std::nullopt};
    } catch (const std::exception& error) {
        // The fallback would only repeat the attempt that has just failed.
        if (base == QDir::tempPath())
            throw;
        qWarning().noquote() << QStringLiteral("Dossier de donn\u00e9es inutilisable : ") << QString::fromStdString(error.what());
        // No home is passed, so an earlier installation's folder is never moved into the temporary
        // folder, which the system may empty.
        return {prepareDataFolder(QDir::tempPath(), std::nullopt), dataFolderTarget(base)};
    }
}

DataFolderLock::DataFolderLock(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(fileName()));
    // Not handed down to child processes (mail client, viewers): one of them outliving a crash
    // would keep the folder locked.
    descriptor_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // O_NOFOLLOW also brings a link at the lock's name here. heldElsewhere_ stays false, so the
    // application can still run.
    if (descriptor_ < 0) {
        qWarning().noquote() << QStringLiteral("Verrou du dossier de donn\u00e9es impossible : ") << QString::fromLocal8Bit(path)
                             << QString::fromLocal8Bit(strerror(errno));
        return;
    }
    int result = 0;
    do {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; only a call broken off by a
        // signal is repeated.
        result = ::flock(descriptor_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        heldElsewhere_ = errno == EWOULDBLOCK;
        if (!heldElsewhere_)
            qWarning().noquote() << QStringLiteral("Verrou du dossier de donn\u00e9es impossible : ") << QString::fromLocal8Bit(path)
                                 << QString::fromLocal8Bit(strerror(errno));
        ::close(descriptor_);
        // Tells the destructor that there is nothing left to close.
        descriptor_ = -1;
    }
}

DataFolderLock::~DataFolderLock()
{
    // Closing the descriptor lets go of the lock; the file stays for the next copy.
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

} // namespace kelvoran

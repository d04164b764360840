/*
 * Reads, replaces, moves and deletes files through POSIX calls, so that each step's errno can be
 * checked. Reads go through readRegularFile(), which checks type and size on the open descriptor.
 * Writes fill a temporary file in the target's own folder, sync it, rename it into place and then
 * sync the folder; this order is what makes them survive a crash. Moves and deletes end with the
 * same folder sync. The temporary names made by the writer and the pattern used by the clean-up
 * have to stay in step.
 */
#include "core/file_io.h"

#include "core/bounded_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvoran {

namespace {

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

std::string systemReason(int error)
{
    return std::strerror(error);
}

[[noreturn]] void failStep(const QString& path, const char* step, int error)
{
    throw FileError(path.toStdString() + ": " + step + ": " + systemReason(error));
}

// Seconds and nanoseconds become one number, so 2 s and 5 ns give 2000000005.
qint64 nanoseconds(const struct timespec& time)
{
    return static_cast<qint64>(time.tv_sec) * 1000000000LL + static_cast<qint64>(time.tv_nsec);
}

FileIdentity identityOf(const struct stat& info)
{
    FileIdentity identity;
    identity.size = static_cast<qint64>(info.st_size);
#ifdef __APPLE__
    identity.modifiedNs = nanoseconds(info.st_mtimespec);
    identity.changedNs = nanoseconds(info.st_ctimespec);
#else
    identity.modifiedNs = nanoseconds(info.st_mtim);
    identity.changedNs = nanoseconds(info.st_ctim);
#endif
    identity.inode = static_cast<quint64>(info.st_ino);
    identity.device = static_cast<quint64>(info.st_dev);
    return identity;
}

// Closes on every path out of a function; a close whose result matters is done by hand.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }
    // Hands the descriptor to the caller, who must close it; the destructor then sees -1 and
    // leaves it alone.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Repeats an open that a signal broke off. The mode counts only when the flags include O_CREAT.
int openRetrying(const QByteArray& path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Makes a rename or unlink in folder durable. File systems that cannot sync a folder say so
// with EINVAL; there is nothing more to do on them.
void syncFolder(const QString& folder)
{
    Descriptor dir(openRetrying(nativePath(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        failStep(folder, "open folder", errno);
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        failStep(folder, "sync folder", errno);
}

QString folderOf(const QString& path)
{
    const QString folder = QFileInfo(path).path();
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}

QString randomSuffix()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    // sizeof counts the closing zero byte, hence the minus one: 62 characters to draw from. The
    // length of six and the alphabet must match the pattern in isTemporaryWriteName().
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof(alphabet) - 1))]);
    return suffix;
}

} // namespace

std::optional<FileIdentity> regularFileIdentity(const QString& path)
{
    struct stat info {};
    if (::stat(nativePath(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return identityOf(info);
}

bool isSpecialFile(const QString& path)
{
    struct stat info {};
    // The empty path and a failed stat() both give false, so a missing file isn't called special.
    return !path.isEmpty() && ::stat(nativePath(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* error)
{
    auto refuse = [&](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = path + QStringLiteral(": ") + reason;
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once; the type is checked on the open
    // descriptor, so a file swapped after a check cannot slip through.
    Descriptor file(openRetrying(nativePath(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return refuse(QString::fromStdString(systemReason(errno)));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return refuse(QString::fromStdString(systemReason(errno)));
    if (!S_ISREG(info.st_mode))
        return refuse(QStringLiteral("not a regular file"));
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (info.st_size > maxBytes)
        return refuse(QStringLiteral("larger than the limit"));

    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype used = 0;
    for (;;) {
        // An unchanged file comes here too, because only a read of 0 bytes proves the end. With
        // 10000 bytes and a limit of 15000, the full buffer grows to min(20000, 15001) = 15001,
        // the next read returns 0 and the result is cut back to 10000. The one byte above the
        // limit is what shows that a file is too large.
        if (used == bytes.size()) {
            // The file may have grown since fstat.
            if (bytes.size() >= maxBytes + 1)
                return refuse(QStringLiteral("larger than the limit"));
            bytes.resize(std::min<qsizetype>(std::max<qsizetype>(bytes.size() * 2, 4096), maxBytes + 1));
        }
        const ssize_t n = ::read(file.get(), bytes.data() + used, static_cast<std::size_t>(bytes.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return refuse(QString::fromStdString(systemReason(errno)));
        }
        if (n == 0)
            break;
        used += n;
    }
    if (used > maxBytes)
        return refuse(QStringLiteral("larger than the limit"));
    bytes.resize(used);
    return bytes;
}

std::optional<QByteArray> readWholeFile(const QString& path, QString* error)
{
    return readRegularFile(path, kMaxDataFileBytes, error);
}

std::optional<json::bj::value> readJsonFile(const QString& path)
{
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    try {
        return json::parse(*bytes);
    } catch (const json::JsonError&) {
        return std::nullopt;
    }
}

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    // The temporary file must share the target's folder, since rename() can't cross file systems.
    const QString folder = folderOf(path);
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        throw FileError(path.toStdString() + ": no file name");

    // Keeps the permissions of the file being replaced (a link's target is not looked at); a new
    // file gets the usual ones, the umask applied.
    std::optional<mode_t> keptMode;
    struct stat old {};
    // The mask drops the file type and keeps the permission bits: octal 100644 becomes 0644.
    if (::lstat(nativePath(path).constData(), &old) == 0 && S_ISREG(old.st_mode))
        keptMode = old.st_mode & 07777;

    QString temporary;
    int fd = -1;
    // A name already taken leads to a new random suffix, up to 22 tries in all; any other error
    // ends the loop at once.
    for (int attempt = 0; fd < 0; ++attempt) {
        // The name is cut so that the temporary name stays within the usual 255-byte limit.
        temporary = folder + QStringLiteral("/.") + name.left(200) + u'.' + randomSuffix() + QStringLiteral(".tmp");
        // O_EXCL: never opens an existing file or follows a link planted at that name.
        fd = openRetrying(nativePath(temporary), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 20))
            failStep(path, "create temporary file", errno);
    }
    Descriptor file(fd);
    const QByteArray temporaryNative = nativePath(temporary);
    // The error is passed in because close() and unlink() may change errno. release() keeps the
    // Descriptor from closing the same number again when failStep() throws.
    auto abandon = [&](const char* step, int error) {
        const int saved = error;
        ::close(file.release());
        ::unlink(temporaryNative.constData());
        failStep(path, step, saved);
    };

    // fchmod() sets the kept mode exactly, whereas the mode given to open() is reduced by the
    // umask.
    if (keptMode && ::fchmod(file.get(), *keptMode) != 0)
        abandon("set permissions", errno);
    qsizetype written = 0;
    // write() may take only part of the data: if it takes 6 of 10 bytes, the next call starts at
    // byte 6 with 4 left.
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            abandon("write", errno);
        }
        // Without this, a write that makes no progress would loop for ever. errno isn't set in
        // this case, so EIO stands for the reason.
        if (n == 0)
            abandon("write", EIO);
        written += n;
    }
    // Must come before the rename, or a power cut could leave the new name on a file whose bytes
    // never reached the disk.
    if (::fsync(file.get()) != 0)
        abandon("sync", errno);
    // Some file systems report a failed write only on close, so the result is checked while the
    // old file is still in place.
    if (::close(file.release()) != 0) {
        const int error = errno;
        ::unlink(temporaryNative.constData());
        failStep(path, "close", error);
    }
    // rename() replaces a link at the name itself, never the file it points to.
    if (::rename(temporaryNative.constData(), nativePath(path).constData()) != 0) {
        const int error = errno;
        ::unlink(temporaryNative.constData());
        failStep(path, "rename", error);
    }
    syncFolder(folder);
}

bool tryWriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    try {
        writeFileAtomically(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void removeFileDurably(const QString& path)
{
    if (::unlink(nativePath(path).constData()) != 0) {
        // The wanted state is already there, and no folder entry changed that would need a sync.
        if (errno == ENOENT)
            return;
        failStep(path, "delete", errno);
    }
    syncFolder(folderOf(path));
}

void moveFileDurably(const QString& from, const QString& to)
{
    // link() refuses an existing target, which rename() would silently replace.
    if (::link(nativePath(from).constData(), nativePath(to).constData()) != 0) {
        const int error = errno;
        // Some file systems have no hard links: a checked rename is the best left there.
        if (error != EPERM && error != EOPNOTSUPP)
            failStep(to, "link", error);
        // lstat() doesn't follow links, so even a link that leads nowhere counts as an existing
        // target.
        struct stat existing {};
        if (::lstat(nativePath(to).constData(), &existing) == 0)
            failStep(to, "link", EEXIST);
        if (::rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
            failStep(to, "rename", errno);
        syncFolder(folderOf(to));
        if (folderOf(to) != folderOf(from))
            syncFolder(folderOf(from));
        return;
    }
    // The new name has to be on disk before the old one goes; a crash in between leaves the file
    // under both names, not under none.
    syncFolder(folderOf(to));
    if (::unlink(nativePath(from).constData()) != 0) {
        // Takes the new name away again, so that a failed move leaves the file only where it was.
        const int error = errno;
        ::unlink(nativePath(to).constData());
        failStep(from, "delete", error);
    }
    syncFolder(folderOf(from));
}

bool isTemporaryWriteName(const QString& fileName)
{
    // ".match.json.aB3dE9.tmp" fits; "match.tmp" doesn't, having neither the leading dot nor the
    // suffix.
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.tmp$"));
    return pattern.match(fileName).hasMatch();
}

// The age of a file isn't looked at, so no write may be under way in the folder: its temporary
// file would be deleted too.
int removeStaleTemporaryFiles(const QString& folder)
{
    const QDir dir(folder);
    int removed = 0;
    // QDir::Hidden is needed because the temporary names begin with a dot.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!isTemporaryWriteName(name))
            continue;
        const QByteArray path = nativePath(dir.filePath(name));
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    if (removed > 0) {
        // The files are already gone, so a failed sync is ignored; one that comes back after a
        // power cut is removed by a later call.
        try {
            syncFolder(folder);
        } catch (const FileError&) {
        }
    }
    return removed;
}

} // namespace kelvoran

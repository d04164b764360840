#pragma once

// Real write failures for tests, without touching the machine's disks.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>

#include "core/file_io.h"

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kelvoran::testing {

// While it lives, no file of this process may grow beyond `bytes`: the kernel fails the write
// that crosses the limit (EFBIG), as a full disk fails it with ENOSPC, on every file system.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The kernel also sends SIGXFSZ, which would end the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// A small tmpfs of its own, when the process may mount one (root on a machine that allows
// it); mounted() says whether it is there. It can be made read-only afterwards.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const char* size = "256k")
    {
        const QByteArray path = QFile::encodeName(dir_.path());
        const QByteArray options = QByteArray("size=") + size;
        mounted_ = ::mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] QString path() const { return dir_.path(); }
    bool makeReadOnly()
    {
        const QByteArray path = QFile::encodeName(dir_.path());
        return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// The temporary files of interrupted writes in a folder.
inline QStringList temporaryWriteFiles(const QString& folder)
{
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isTemporaryWriteName(name))
            found.append(name);
    }
    return found;
}

} // namespace kelvoran::testing

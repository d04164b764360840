/*
 * Copies a file as a coroutine: it reads a block, writes it to a QSaveFile and yields to the event
 * loop, until the source runs out and commit() gives the copy its name. Each failed step throws a
 * FileError.
 */
#include "core/file_copy.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>

#include <QCoro/QCoroTimer>

#include "core/file_io.h"

namespace kelvoran {

namespace {

constexpr qint64 kStepBytes = 4 * 1024 * 1024;

[[noreturn]] void fail(const QString& reason)
{
    throw FileError(reason.toStdString());
}

} // namespace

QCoro::Task<> copyFileInSteps(QString from, QString to)
{
    if (QFile::exists(to))
        fail(QStringLiteral("le fichier %1 existe d\u00e9j\u00e0").arg(to));
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        fail(source.errorString());
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        fail(target.errorString());
    for (;;) {
        const QByteArray bytes = source.read(kStepBytes);
        // read() returns an empty array both at the end and on an error, so error() tells them
        // apart.
        if (bytes.isEmpty()) {
            if (source.error() != QFileDevice::NoError)
                fail(source.errorString());
            break;
        }
        if (target.write(bytes) != bytes.size())
            fail(target.errorString());
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    if (!target.commit())
        fail(target.errorString());
}

} // namespace kelvoran

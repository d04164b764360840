#include "core/file_io.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace kelvoran {

std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    if (file.write(bytes) != bytes.size()) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        throw std::runtime_error(reason);
    }
    // QSaveFile flushes and fsyncs before the rename.
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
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

} // namespace kelvoran

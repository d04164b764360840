/*
 * Answers the data and temporary folders from Qt's standard locations; the coroutine turns an
 * empty data path into an exception, so its callers never receive an empty folder.
 */
#include "qt_standard_folders.h"

#include <QDir>
#include <QStandardPaths>

#include <stdexcept>

namespace kelvoran::host {

QString QtStandardFolders::supportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QCoro::Task<QString> QtStandardFolders::applicationSupportDirectory()
{
    const QString folder = supportFolder();
    if (folder.isEmpty())
        throw std::runtime_error("no application-support folder");
    co_return folder;
}

QString QtStandardFolders::temporaryDirectory() const
{
    return QDir::tempPath();
}

} // namespace kelvoran::host

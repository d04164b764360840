#include "core/data_folder.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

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
            if (QFileInfo::exists(target))
                break;
            if (!QFileInfo::exists(candidate))
                continue;
            if (candidate == target)
                continue;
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

} // namespace kelvoran

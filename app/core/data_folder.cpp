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
    if (!QFileInfo::exists(target) && !QDir().mkpath(target))
        throw std::runtime_error("cannot create the data folder " + target.toStdString());
    return target;
}

} // namespace kelvoran

#include "recording/main_screen_state.h"

#include "core/file_io.h"
#include "core/json.h"

#include <QFileInfo>

namespace kelvoran {

QString MainScreenState::customActionsFile() const
{
    return appDataDir() + QStringLiteral("/custom_actions.json");
}

void MainScreenState::loadCustomActions()
{
    const QString path = customActionsFile();
    if (!QFileInfo::exists(path))
        return;
    try {
        const auto bytes = readWholeFile(path);
        if (!bytes)
            return;
        QList<CustomActionMeta> loaded;
        const json::bj::value doc = json::parse(*bytes);
        for (const auto& item : json::asArray(doc, "custom actions"))
            loaded.append(CustomActionMeta::fromJson(item));
        customActions = loaded;
    } catch (const std::exception&) {
        // A broken side file leaves the list as it was.
    }
}

} // namespace kelvoran

namespace kelvoran {

// Adding, exporting and importing custom actions come with their own work.
QCoro::Task<> MainScreenState::showAddCustomActionDialog()
{
    co_return;
}

QCoro::Task<> MainScreenState::exportCustomActions()
{
    co_return;
}

QCoro::Task<> MainScreenState::importCustomActions()
{
    co_return;
}

} // namespace kelvoran

#include "recording/main_screen_state.h"

#include "core/file_io.h"
#include "core/json.h"


namespace kelvoran {

QString MainScreenState::customActionsFile() const
{
    return appDataDir() + QStringLiteral("/custom_actions.json");
}

void MainScreenState::loadCustomActions()
{
    const auto doc = readJsonFile(customActionsFile());
    if (!doc)
        return;
    try {
        QList<CustomActionMeta> loaded;
        for (const auto& item : json::asArray(*doc, "custom actions"))
            loaded.append(CustomActionMeta::fromJson(item));
        customActions = loaded;
    } catch (const json::JsonError&) {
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

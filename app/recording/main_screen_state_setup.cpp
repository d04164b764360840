#include "recording/main_screen_state.h"

#include "core/file_io.h"

#include <QFileInfo>

namespace kelvoran {

QString MainScreenState::homeNameFile() const
{
    return appDataDir() + QStringLiteral("/home_team_name.txt");
}

void MainScreenState::loadRememberedHomeName()
{
    const QString path = homeNameFile();
    if (!QFileInfo::exists(path))
        return;
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return;
    const QString name = QString::fromUtf8(*bytes).trimmed();
    if (!name.isEmpty())
        homeNameField.setText(name);
}

} // namespace kelvoran

namespace kelvoran {

QCoro::Task<> MainScreenState::showAddPlayerDialog(bool)
{
    co_return;
}

QCoro::Task<> MainScreenState::confirmClearTeamsAndRoster()
{
    co_return;
}

QCoro::Task<> MainScreenState::maybeOfferRememberName()
{
    co_return;
}

} // namespace kelvoran

#pragma once

// A main screen state with its own data folder and a shown window for its dialogs.

#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "recording/main_screen_state.h"

namespace kelvoran::testing {

struct StateFixture {
    QTemporaryDir dataDir;
    QWidget window;
    std::unique_ptr<MainScreenState> state = std::make_unique<MainScreenState>();

    StateFixture()
    {
        window.resize(900, 700);
        window.show();
        state->appDataDirectory = dataDir.path();
        state->attachView(&window);
    }
    [[nodiscard]] QString path(const QString& name) const { return dataDir.path() + u'/' + name; }
};

} // namespace kelvoran::testing

#pragma once

// A main screen state with its own data folder and a shown window for its dialogs.

#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "library/match_library.h"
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
    ~StateFixture()
    {
        // The library's index is written after a listing, on a thread of its own: it lands
        // before the data folder goes.
        state.reset();
        MatchLibrary::flushListingIndex();
    }
    StateFixture(const StateFixture&) = delete;
    StateFixture& operator=(const StateFixture&) = delete;
    [[nodiscard]] QString path(const QString& name) const { return dataDir.path() + u'/' + name; }
};

} // namespace kelvoran::testing

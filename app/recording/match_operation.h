#pragma once

#include <QPointer>

#include "kelvoran_app_export.h"

namespace kelvoran {

class MainScreenState;

// The right to change the match, held by one flow at a time from its first tap to its
// stored result (see MainScreenState::beginMatchOperation). Releasing it, when the flow ends
// or gives up, runs the changes that were tapped meanwhile, in the order of the taps.
class KELVORAN_APP_EXPORT MatchOperation {
public:
    MatchOperation(MatchOperation&& other) noexcept;
    MatchOperation& operator=(MatchOperation&&) = delete;
    MatchOperation(const MatchOperation&) = delete;
    MatchOperation& operator=(const MatchOperation&) = delete;
    ~MatchOperation();

    // Whether the state still holds the match this operation began on (not reset, not
    // replaced by a restored or reopened match).
    [[nodiscard]] bool sameMatch() const;
    // sameMatch, and the screen is still shown: what a flow checks after each await.
    [[nodiscard]] bool stillCurrent() const;

private:
    friend class MainScreenState;
    MatchOperation(MainScreenState* state, quint64 generation);

    QPointer<MainScreenState> state_;
    quint64 generation_ = 0;
};

} // namespace kelvoran

#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace kelvoran {

// Background colours the screens use for their messages.
namespace snackbarColors {
inline constexpr quint32 warningOrange = 0xFFF57C00;
inline constexpr quint32 successGreen = 0xFF388E3C;
inline constexpr quint32 errorRed = 0xFFD32F2F;
} // namespace snackbarColors

// One floating message at the bottom of the window. A message with an action stays until it
// is dismissed or its action is used, and messages shown later wait behind it.
struct SnackbarMessage {
    QString text;
    std::optional<quint32> background; // none: the default background
    std::chrono::milliseconds duration{4000};
    bool centered = false;
    QString actionLabel;
    std::function<void()> action;

    [[nodiscard]] bool persistent() const { return !actionLabel.isEmpty(); }
};

} // namespace kelvoran

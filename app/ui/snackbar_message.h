#pragma once

#include <QString>

#include <chrono>

namespace kelvoran {

enum class SnackbarTone {
    Normal,  // default background
    Error,   // red: a report or a video could not be saved or loaded
    Success, // green: a report was saved
    Warning, // orange: an action recorded while the clock was stopped
};

// One floating message. A message with an action stays until dismissed or used, and later
// messages wait behind it.
struct SnackbarMessage {
    QString text;
    SnackbarTone tone = SnackbarTone::Normal;
    std::chrono::milliseconds duration{4000};
    QString actionLabel;

    bool operator==(const SnackbarMessage&) const = default;
};

} // namespace kelvoran

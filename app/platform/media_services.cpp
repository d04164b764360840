/*
 * Holds the few non-abstract parts of the player and camera interfaces.
 */
#include "platform/media_services.h"

namespace kelvoran {

VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::aspectRatio() const
{
    const QSize size = videoSize();
    // An unknown size would otherwise divide by zero.
    if (size.width() <= 0 || size.height() <= 0)
        return 16.0 / 9.0;
    return double(size.width()) / double(size.height());
}

YoutubePlayer::~YoutubePlayer() = default;
CameraController::~CameraController() = default;

// The base is built first and value_or copies, so both arguments are still whole when moved into
// the members.
CameraFailure::CameraFailure(QString code, std::optional<QString> description)
    : std::runtime_error((description.value_or(code)).toStdString()), code_(std::move(code)),
      description_(std::move(description))
{
}

} // namespace kelvoran

#include "platform/media_services.h"

namespace kelvoran {

VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::aspectRatio() const
{
    const QSize size = videoSize();
    if (size.width() <= 0 || size.height() <= 0)
        return 16.0 / 9.0;
    return double(size.width()) / double(size.height());
}

YoutubePlayer::~YoutubePlayer() = default;
CameraController::~CameraController() = default;

} // namespace kelvoran

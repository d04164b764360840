#include "platform/media_services.h"

namespace kelvoran {

VideoPlayer::~VideoPlayer() = default;
YoutubePlayer::~YoutubePlayer() = default;
CameraController::~CameraController() = default;

} // namespace kelvoran

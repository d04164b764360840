#pragma once

#include "kelvoran_app_export.h"

// Features fixed when the application is built. The camera and voice tagging need platform
// services that this desktop build does not register; their code stays behind these flags.
namespace kelvoran::capabilities {

inline constexpr bool kYoutubeSupported = true;
inline constexpr bool kCameraRecordingSupported = false;
inline constexpr bool kVoiceTaggingSupported = false;

// Whether the camera source exists in this run. It is the build's flag, unless a test has
// switched the camera on with enableCameraRecordingForTests: the camera flow is then tested in
// the one test build against a fake camera service, without a second build of the library.
// The application never calls the switch, so for users this is the flag and nothing else.
KELVORAN_APP_EXPORT bool cameraRecordingEnabled();
KELVORAN_APP_EXPORT void enableCameraRecordingForTests(bool enabled);

} // namespace kelvoran::capabilities

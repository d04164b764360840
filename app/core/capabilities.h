#pragma once

// Features fixed when the application is built. The camera and voice tagging need platform
// services that this desktop build does not register; their code stays behind these flags.
namespace kelvoran::capabilities {

inline constexpr bool kYoutubeSupported = true;
inline constexpr bool kCameraRecordingSupported = false;
inline constexpr bool kVoiceTaggingSupported = false;

} // namespace kelvoran::capabilities

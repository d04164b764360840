/*
 * Defines the defaulted destructors of both audio interfaces outside the header.
 */
#include "platform/audio_services.h"

namespace kelvoran {

AudioPlayer::~AudioPlayer() = default;
AudioRecorder::~AudioRecorder() = default;

} // namespace kelvoran

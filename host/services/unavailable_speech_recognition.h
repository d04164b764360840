#pragma once

#include <platform/services.h>

namespace kelvoran::host {

// There is no speech recogniser on this desktop; voice tagging is off in this build.
class UnavailableSpeechRecognition : public SpeechRecognition {
public:
    [[nodiscard]] bool isAvailable() const override { return false; }
};

} // namespace kelvoran::host

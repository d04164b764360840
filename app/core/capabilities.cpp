/*
 * Reports camera recording as available when either the build's constant or the test switch is on.
 */
#include "core/capabilities.h"

namespace kelvoran::capabilities {

namespace {

bool cameraSwitchedOnByTest = false;

} // namespace

bool cameraRecordingEnabled()
{
    return kCameraRecordingSupported || cameraSwitchedOnByTest;
}

void enableCameraRecordingForTests(bool enabled)
{
    cameraSwitchedOnByTest = enabled;
}

} // namespace kelvoran::capabilities

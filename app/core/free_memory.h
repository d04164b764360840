#pragma once

#include "kelvoran_app_export.h"

namespace kelvoran {

// Hands the memory freed so far back to the system. The allocator keeps freed blocks for later
// use, and after a burst of short-lived allocations (a large file decoded, thousands of files
// read on several threads) that can be tens of megabytes the process never uses again. It takes
// a few milliseconds on a large heap: call it after such a burst, not after every change.
KELVORAN_APP_EXPORT void handBackFreeMemory();

} // namespace kelvoran

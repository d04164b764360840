/*
 * Asks glibc to return freed heap memory; elsewhere does nothing.
 */
#include "core/free_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kelvoran {

void handBackFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace kelvoran

#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace app {

// Clears the upper halves of the processor's AVX registers where it has them.
//
// Code that used them (copies in the C library, zlib, Qt) can leave them marked in use. Until
// they are cleared, Intel processors charge every SSE instruction for the mixed state: the
// console's tight loops (a year of history read, the spreadsheet's sheet) then ran two to three
// times slower on the same data. Such loops clear the state where they start and after handing
// work to code that may leave it in use again. Cheap: one instruction, and a flag read.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) inline void zeroUpperVectorHalves()
{
    _mm256_zeroupper();
}

inline void clearUpperVectorHalves()
{
    static const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
    if (hasAvx)
        zeroUpperVectorHalves();
}
#else
inline void clearUpperVectorHalves() {}
#endif

} // namespace app

#include "browser/scan_kernels.h"

#include <string.h>

#include "browser/text_scan.h"

#if defined(__SSE2__)
#include "browser/scan_kernel_loops.h"
#endif

namespace browser {

#if defined(KORVANE_WIDE_SCAN)
const ScanKernels* WideScanKernelsBuilt();
#endif

namespace {

#if !defined(__SSE2__)
void UnscrambleAndFoldBytes(const uint8_t* in, size_t length, uint32_t P, uint8_t* out) {
    const auto shift = static_cast<uint8_t>(1 - P);
    const uint8_t* fold = FoldTable();
    for (size_t k = 0; k < length; ++k) out[k] = fold[static_cast<uint8_t>(in[k] + shift + k)];
}

const uint8_t* FindBytes(const uint8_t* data, size_t n, const uint8_t* text, size_t m) {
    return static_cast<const uint8_t*>(memmem(data, n, text, m));
}
#endif

}  // namespace

const uint8_t* FoldTable() { return FoldMap().data(); }

const ScanKernels& NarrowScanKernels() {
#if defined(__SSE2__)
    static const ScanKernels kernels = {UnscrambleAndFoldLoop<16>, DecodeLinesWith<UnscrambleAndFoldLoop<16>>,
                                        FindInLoop<16>};
#else
    static const ScanKernels kernels = {UnscrambleAndFoldBytes, DecodeLinesWith<UnscrambleAndFoldBytes>, FindBytes};
#endif
    return kernels;
}

const ScanKernels* WideScanKernels() {
#if defined(KORVANE_WIDE_SCAN)
    if (__builtin_cpu_supports("avx2")) return WideScanKernelsBuilt();
#endif
    return nullptr;
}

const ScanKernels& BestScanKernels() {
    static const ScanKernels& best = WideScanKernels() ? *WideScanKernels() : NarrowScanKernels();
    return best;
}

}  // namespace browser

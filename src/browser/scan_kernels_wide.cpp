// The scan's loops 32 bytes wide. This file alone is compiled for AVX2 (see
// CMakeLists.txt); BestScanKernels takes them only where the processor has it.
#include "browser/scan_kernels.h"

#if defined(__AVX2__)
#include "browser/scan_kernel_loops.h"

namespace browser {

const ScanKernels* WideScanKernelsBuilt() {
    static const ScanKernels kernels = {UnscrambleAndFoldLoop<32>, DecodeLinesWith<UnscrambleAndFoldLoop<32>>,
                                        FindInLoop<32>};
    return &kernels;
}

}  // namespace browser
#endif

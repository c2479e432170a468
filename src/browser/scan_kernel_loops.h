#pragma once
// The loops of ScanKernels written once for a vector width W, included by
// scan_kernels.cpp (16 bytes) and scan_kernels_wide.cpp (32 bytes, compiled
// for AVX2). Everything here has internal linkage and calls no inline
// function of the standard library: each file keeps its own copy, so no AVX2
// instruction reaches code that runs on a processor without it.
#include <immintrin.h>
#include <string.h>

#include <stddef.h>
#include <stdint.h>

#include "browser/scan_kernels.h"

namespace browser {
namespace {

template <int W>
struct Lanes {
    typedef uint8_t Bytes __attribute__((vector_size(W)));
};

template <int W>
typename Lanes<W>::Bytes LoadBytes(const uint8_t* p) {
    typename Lanes<W>::Bytes v;
    memcpy(&v, p, W);
    return v;
}

inline unsigned HighBits(Lanes<16>::Bytes v) { return static_cast<unsigned>(_mm_movemask_epi8((__m128i)v)); }
#if defined(__AVX2__)
inline unsigned HighBits(Lanes<32>::Bytes v) { return static_cast<unsigned>(_mm256_movemask_epi8((__m256i)v)); }
#endif

// Stored byte j (1-based) of the line was shifted by P - j: the shift is a
// ramp; small letters lose 32; only a line with a byte of 128 or more (the
// accented letters) goes through the fold table afterwards.
// Inlined in the loop over a block's lines: a call per line would cost as
// much as the line's bytes.
template <int W>
__attribute__((always_inline)) inline void UnscrambleAndFoldLoop(const uint8_t* in, size_t length, uint32_t P,
                                                                 uint8_t* out) {
    using Bytes = typename Lanes<W>::Bytes;
    // Its first `valid` bytes of FF, read from kFirstOnes + 32 - valid.
    alignas(32) static const uint8_t kFirstOnes[64] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    Bytes add;
    for (int k = 0; k < W; ++k) add[k] = static_cast<uint8_t>(1 - P + static_cast<uint32_t>(k));
    Bytes high = {};
    for (size_t s = 0; s < length; s += W) {
        Bytes v = LoadBytes<W>(in + s) + add;
        v -= (Bytes)(v - 'a' <= 'z' - 'a') & 32;
        const size_t valid = length - s < W ? length - s : W;
        high |= v & LoadBytes<W>(kFirstOnes + 32 - valid);
        memcpy(out + s, &v, W);
        add += W;
    }
    if (HighBits(high) == 0) return;
    const uint8_t* fold = FoldTable();
    for (size_t k = 0; k < length; ++k) out[k] = fold[out[k]];
}

// W starts at a time: those whose first and last bytes both match are
// compared whole; the last few starts by memmem.
template <int W>
const uint8_t* FindInLoop(const uint8_t* data, size_t n, const uint8_t* text, size_t m) {
    using Bytes = typename Lanes<W>::Bytes;
    if (m > n) return nullptr;
    if (m < 2) return static_cast<const uint8_t*>(memmem(data, n, text, m));
    const Bytes first = Bytes{} + text[0], last = Bytes{} + text[m - 1];
    size_t i = 0;
    for (; i + m - 1 + W <= n; i += W) {
        const Bytes a = LoadBytes<W>(data + i), b = LoadBytes<W>(data + i + m - 1);
        for (unsigned mask = HighBits((Bytes)((a == first) & (b == last))); mask != 0; mask &= mask - 1) {
            const uint8_t* at = data + i + static_cast<size_t>(__builtin_ctz(mask));
            if (memcmp(at + 1, text + 1, m - 2) == 0) return at;
        }
    }
    return static_cast<const uint8_t*>(memmem(data + i, n - i, text, m));
}

}  // namespace
}  // namespace browser

#pragma once
// The two inner loops of the text scan, one set per vector width: the
// unscrambling and folding of a description line, and the search of a
// folded buffer. The scan takes the widest set the processor runs.
#include <stddef.h>
#include <stdint.h>

namespace browser {

// Follows each folded line in the scan's buffer. UpperFold turns every small
// letter into a capital, so a folded text never holds one: as a line end it
// keeps a match from running across two lines.
constexpr uint8_t kScanLineEnd = 'a';

// A run of description lines being decoded: the length byte of the next line
// at block[at], the lines left, the bytes of the output used so far.
struct LineRun {
    size_t at = 0;
    int lines = 0;
    size_t used = 0;
};

// decodeLines written once over the line fold it calls. Fold is a template
// argument, so that each set's copy, with its fold inlined, keeps the
// linkage of that fold and no AVX2 copy can stand in for another.
template <auto Fold>
void DecodeLinesWith(const uint8_t* block, size_t size, uint64_t blockStart, LineRun& run, uint8_t* out) {
    size_t at = run.at, used = run.used;
    int lines = run.lines;
    while (lines > 0 && at < size) {
        const size_t length = block[at];
        if (at + 1 + length > size) break;
        Fold(block + at + 1, length, static_cast<uint32_t>(blockStart + at), out + used);
        out[used + length] = kScanLineEnd;
        used += length + 1;
        at += length + 1;
        --lines;
    }
    run = {at, lines, used};
}

struct ScanKernels {
    // out[k] = the folded form of the k-th stored byte of a line whose length
    // byte lies at P; writes whole strides, up to 31 bytes past out + length,
    // and reads as far past in + length.
    void (*unscrambleAndFold)(const uint8_t* in, size_t length, uint32_t P, uint8_t* out);
    // The lines of run that lie whole in block[0, size), whose first byte
    // stands at blockStart in its file: each folded, then kScanLineEnd, at
    // out + run.used; run tells where it stopped. The same strides past the
    // ends as unscrambleAndFold.
    void (*decodeLines)(const uint8_t* block, size_t size, uint64_t blockStart, LineRun& run, uint8_t* out);
    // Where text[0, m) first stands in data[0, n), or null; reads no byte
    // past n.
    const uint8_t* (*findIn)(const uint8_t* data, size_t n, const uint8_t* text, size_t m);
};

// What UpperFold makes of each of the 256 bytes.
const uint8_t* FoldTable();

// Sixteen bytes at a time (SSE2, on every x86-64), or byte by byte elsewhere.
const ScanKernels& NarrowScanKernels();
// Thirty-two bytes at a time with AVX2; null where the build or the
// processor has no AVX2.
const ScanKernels* WideScanKernels();
// The set the scan uses: the wide one where it runs.
const ScanKernels& BestScanKernels();

}  // namespace browser

#pragma once
// The data of one ARJ member turned back into the file's bytes: stored
// (method 0); LZ77 with static Huffman blocks (methods 1 to 3, one scheme
// that differs only in how hard the packer looked for matches); and method
// 4's LZ77 with fixed bit fields for lengths and positions. The result is
// checked against the member's CRC-32; a stream that runs out, a code table
// that does not add up or a match before the start is a damaged member.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "byte_sink.h"

namespace dostools {

// Fills the span with the next packed bytes; how many, 0 at their end.
using PackedSource = std::function<size_t(std::span<unsigned char>)>;

enum class ArjDecoded {
    Whole,     // every byte given to the sink, and its CRC-32 matches
    Damaged,   // the packed data cannot be decoded
    BadCrc,    // decoded to its size, but not the bytes that were packed
    Stopped,   // the sink refused more
};

bool ArjMethodDecoded(unsigned method);

// Decodes packedSize bytes of source packed with method into originalSize
// bytes given to sink in order. Bytes reach the sink before the CRC-32 can
// be checked: a caller keeps nothing of a member that is not Whole.
ArjDecoded DecodeArjMember(unsigned method, uint64_t packedSize, uint64_t originalSize, uint32_t crc,
                           const PackedSource& source, const ByteSink& sink);

}  // namespace dostools

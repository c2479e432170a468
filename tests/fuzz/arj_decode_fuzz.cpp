// The ARJ member decoder on any packed bytes: the first byte picks the
// method, the next three the size the member declares, the next four its
// CRC-32, the rest is the packed data. Whatever they hold, decoding ends, never gives the sink more
// than the declared size, and calls the result whole only when every byte
// was given; a sink that refuses stops it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "arj_decode.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    const unsigned method = data[0] % 6;   // 5: a method the decoder does not know
    const uint64_t original = data[1] | data[2] << 8 | (data[3] & 0x0F) << 16;
    const uint32_t crc = data[4] | data[5] << 8 | data[6] << 16 | static_cast<uint32_t>(data[7]) << 24;
    std::span<const uint8_t> packed(data + 8, size - 8);
    for (uint64_t refuseAfter : {UINT64_MAX, original / 2}) {
        size_t at = 0;
        const dostools::PackedSource source = [&](std::span<unsigned char> to) {
            size_t n = std::min(to.size(), packed.size() - at);
            std::memcpy(to.data(), packed.data() + at, n);
            at += n;
            return n;
        };
        uint64_t given = 0;
        const dostools::ByteSink sink = [&](std::span<const unsigned char> bytes) {
            given += bytes.size();
            Check(given <= original);
            return given <= refuseAfter;
        };
        dostools::ArjDecoded result = dostools::DecodeArjMember(method, packed.size(), original, crc, source, sink);
        if (result == dostools::ArjDecoded::Whole || result == dostools::ArjDecoded::BadCrc) Check(given == original);
        if (result == dostools::ArjDecoded::Stopped) Check(given > refuseAfter);
        Check(at <= packed.size());
    }
    return 0;
}

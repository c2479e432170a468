#include "arj_decode.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace dostools {
namespace {

constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxCodeLength = 16;

// Methods 1 to 3: each block opens with its code count and three tables,
// the code lengths of the other two first.
constexpr unsigned kCodes = 510;   // the 256 bytes, then the match lengths 3 to 256
constexpr unsigned kCodeCountBits = 9;
constexpr unsigned kPositionCodes = 17;   // how many bits a match's distance has
constexpr unsigned kPositionCountBits = 5;
constexpr unsigned kLengthCodes = 19;   // 0 to 2 runs of zeros, 3 to 18 the lengths 1 to 16
constexpr unsigned kLengthCountBits = 5;
constexpr int kZeroRunAfter = 3;   // the length codes' table: a 2-bit run of zeros after the third

// Method 4: a length and a distance are each a run of 1 bits, a width from
// it, then that many bits.
constexpr unsigned kFastLengthWidths[2] = {0, 7};
constexpr unsigned kFastDistanceWidths[2] = {9, 13};

// The packed bits, most significant first. Past the packed data it reads
// zeros, and tells whether any of them were taken.
class BitReader {
public:
    BitReader(const PackedSource& source, uint64_t size) : source_(source), left_(size) {}

    unsigned Peek(unsigned n) {   // n <= 16
        if (n == 0) return 0;
        if (count_ < n) Refill();
        return static_cast<unsigned>(bits_ >> (count_ - n)) & ((1u << n) - 1);
    }
    void Skip(unsigned n) { count_ -= n; }
    unsigned Get(unsigned n) {
        unsigned v = Peek(n);
        Skip(n);
        return v;
    }
    bool Overrun() const { return padding_ * 8 > count_; }

private:
    void Refill() {
        while (count_ <= 56) {
            unsigned byte = 0;
            if (at_ < end_ || Load()) byte = buffer_[at_++];
            else ++padding_;
            bits_ = bits_ << 8 | byte;
            count_ += 8;
        }
    }
    bool Load() {
        if (left_ == 0) return false;
        size_t want = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), left_));
        size_t n = std::min(source_(std::span(buffer_.data(), want)), want);
        left_ = n == 0 ? 0 : left_ - n;
        at_ = 0, end_ = n;
        return n > 0;
    }

    const PackedSource& source_;
    uint64_t left_;
    std::array<unsigned char, 16 * 1024> buffer_;
    size_t at_ = 0, end_ = 0;
    uint64_t bits_ = 0;
    unsigned count_ = 0;
    uint64_t padding_ = 0;
};

// A canonical prefix code given by its code lengths (shorter codes first,
// symbols in order within a length), or one symbol sent alone, which takes
// no bits.
class PrefixCode {
public:
    // False when the lengths do not fill the code space exactly.
    bool Build(std::span<const unsigned char> lengths) {
        constant_ = -1;
        counts_.fill(0);
        for (unsigned char length : lengths) ++counts_[length];
        counts_[0] = 0;
        uint32_t room = 1;
        for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
            room <<= 1;
            if (counts_[length] > room) return false;
            room -= counts_[length];
        }
        if (room != 0) return false;
        std::array<uint16_t, kMaxCodeLength + 2> next{};
        for (unsigned length = 1; length <= kMaxCodeLength; ++length) next[length + 1] = next[length] + counts_[length];
        for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
            if (lengths[symbol]) sorted_[next[lengths[symbol]]++] = static_cast<uint16_t>(symbol);
        fast_.fill(0);
        unsigned code = 0, index = 0;
        for (unsigned length = 1; length <= kFastBits; ++length, code <<= 1) {
            for (unsigned i = 0; i < counts_[length]; ++i, ++code) {
                const unsigned span = 1u << (kFastBits - length);
                std::fill_n(fast_.begin() + (code << (kFastBits - length)), span,
                            static_cast<uint16_t>(sorted_[index++] << 5 | length));
            }
        }
        return true;
    }
    void SetConstant(unsigned symbol) { constant_ = static_cast<int>(symbol); }

    unsigned Decode(BitReader& in) const {
        if (constant_ >= 0) return static_cast<unsigned>(constant_);
        if (unsigned entry = fast_[in.Peek(kFastBits)]) {
            in.Skip(entry & 31);
            return entry >> 5;
        }
        const unsigned bits = in.Peek(kMaxCodeLength);
        int code = 0, first = 0, index = 0;
        for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
            code |= static_cast<int>(bits >> (kMaxCodeLength - length)) & 1;
            const int count = counts_[length];
            if (code < first + count) {
                in.Skip(length);
                return sorted_[static_cast<size_t>(index + code - first)];
            }
            index += count, first = (first + count) << 1, code <<= 1;
        }
        return 0;   // not reached: the code is complete
    }

private:
    static constexpr unsigned kFastBits = 10;
    std::array<uint16_t, 1 << kFastBits> fast_{};   // symbol << 5 | length; 0 for a longer code
    std::array<uint16_t, kMaxCodeLength + 1> counts_{};
    std::array<uint16_t, kCodes> sorted_{};
    int constant_ = -1;
};

// The decoded bytes: the history matches copy from, handed to the sink in
// pieces, their CRC-32 kept, none past the member's size.
class Output {
public:
    Output(uint64_t size, const ByteSink& sink) : size_(size), sink_(sink), ring_(kRing) {}

    bool Done() const { return produced_ == size_; }
    ArjDecoded Failure() const { return failure_; }
    uint32_t Crc() const { return crc_; }

    bool Put(unsigned byte) {
        if (produced_ == size_) return Fail(ArjDecoded::Damaged);
        ring_[produced_++ & kMask] = static_cast<unsigned char>(byte);
        return produced_ - flushed_ < kFlushAt || Flush();
    }
    // distance 1 copies the byte just before.
    bool Copy(uint32_t distance, unsigned length) {
        if (distance > produced_ || length > size_ - produced_) return Fail(ArjDecoded::Damaged);
        for (unsigned i = 0; i < length; ++i, ++produced_) ring_[produced_ & kMask] = ring_[(produced_ - distance) & kMask];
        return produced_ - flushed_ < kFlushAt || Flush();
    }
    bool Flush() {
        while (flushed_ < produced_) {
            const size_t from = flushed_ & kMask;
            const size_t n = static_cast<size_t>(std::min<uint64_t>(produced_ - flushed_, kRing - from));
            std::span<const unsigned char> piece(ring_.data() + from, n);
            crc_ = static_cast<uint32_t>(crc32(crc_, piece.data(), static_cast<uInt>(n)));
            if (!sink_(piece)) return Fail(ArjDecoded::Stopped);
            flushed_ += n;
        }
        return true;
    }

private:
    // The farthest a match reaches is 65 536 bytes back; the bytes not yet
    // handed on stay under half of the ring.
    static constexpr size_t kRing = 1 << 16, kMask = kRing - 1, kFlushAt = kRing / 2;

    bool Fail(ArjDecoded why) {
        failure_ = why;
        return false;
    }

    const uint64_t size_;
    const ByteSink& sink_;
    std::vector<unsigned char> ring_;
    uint64_t produced_ = 0, flushed_ = 0;
    uint32_t crc_ = 0;
    ArjDecoded failure_ = ArjDecoded::Damaged;
};

// A table opens with how many lengths follow; 0 for none, and then the one
// symbol it holds, which n = 0 tells. False for either out of range.
bool ReadCount(BitReader& in, PrefixCode& code, unsigned symbols, unsigned countBits, unsigned& n) {
    n = in.Get(countBits);
    if (n != 0) return n <= symbols;
    const unsigned symbol = in.Get(countBits);
    code.SetConstant(symbol);
    return symbol < symbols;
}

// A table of code lengths sent as such: each length in 3 bits, 7 and over
// continued in unary.
bool ReadLengths(BitReader& in, PrefixCode& code, unsigned symbols, unsigned countBits, int zeroRunAfter) {
    unsigned n = 0;
    if (!ReadCount(in, code, symbols, countBits, n)) return false;
    if (n == 0) return true;
    std::array<unsigned char, kLengthCodes> lengths{};
    unsigned i = 0;
    while (i < n) {
        unsigned length = in.Get(3);
        if (length == 7)
            while (in.Get(1))
                if (++length > kMaxCodeLength) return false;
        lengths[i++] = static_cast<unsigned char>(length);
        if (static_cast<int>(i) == zeroRunAfter) {
            const unsigned zeros = in.Get(2);
            if (i + zeros > n) return false;
            i += zeros;
        }
    }
    return code.Build(std::span(lengths.data(), symbols));
}

// The main code's lengths, coded with the length codes: 0 one zero, 1 a
// run of 3 to 18, 2 a run of 20 to 531; 3 and over the length less 2.
bool ReadCodeLengths(BitReader& in, const PrefixCode& lengthCode, PrefixCode& code) {
    unsigned n = 0;
    if (!ReadCount(in, code, kCodes, kCodeCountBits, n)) return false;
    if (n == 0) return true;
    std::array<unsigned char, kCodes> lengths{};
    unsigned i = 0;
    while (i < n) {
        const unsigned c = lengthCode.Decode(in);
        if (c > 2) {
            lengths[i++] = static_cast<unsigned char>(c - 2);
            continue;
        }
        const unsigned zeros = c == 0 ? 1 : c == 1 ? in.Get(4) + 3 : in.Get(kCodeCountBits) + 20;
        if (i + zeros > n) return false;
        i += zeros;
    }
    return code.Build(lengths);
}

ArjDecoded Finish(Output& out, const BitReader& in, uint32_t crc) {
    if (!out.Flush()) return out.Failure();
    if (in.Overrun()) return ArjDecoded::Damaged;
    return out.Crc() == crc ? ArjDecoded::Whole : ArjDecoded::BadCrc;
}

ArjDecoded DecodeBlocks(BitReader& in, Output& out, uint32_t crc) {
    PrefixCode lengthCode, code, position;
    uint32_t left = 0;   // codes left in the block
    while (!out.Done()) {
        if (in.Overrun()) return ArjDecoded::Damaged;
        if (left == 0) {
            left = in.Get(16);
            if (left == 0) left = 1 << 16;
            if (!ReadLengths(in, lengthCode, kLengthCodes, kLengthCountBits, kZeroRunAfter) ||
                !ReadCodeLengths(in, lengthCode, code) ||
                !ReadLengths(in, position, kPositionCodes, kPositionCountBits, -1))
                return ArjDecoded::Damaged;
        }
        --left;
        const unsigned c = code.Decode(in);
        bool going;
        if (c < 256) {
            going = out.Put(c);
        } else {
            const unsigned length = c - 256 + kMinMatch;
            const unsigned bits = position.Decode(in);
            const uint32_t distance = bits <= 1 ? bits : (1u << (bits - 1)) + in.Get(bits - 1);
            going = out.Copy(distance + 1, length);
        }
        if (!going) return out.Failure();
    }
    return Finish(out, in, crc);
}

unsigned ReadRun(BitReader& in, const unsigned (&widths)[2]) {
    unsigned base = 0, width = widths[0];
    for (; width < widths[1] && in.Get(1); ++width) base += 1u << width;
    return base + in.Get(width);
}

ArjDecoded DecodeFastest(BitReader& in, Output& out, uint32_t crc) {
    while (!out.Done()) {
        if (in.Overrun()) return ArjDecoded::Damaged;
        const unsigned length = ReadRun(in, kFastLengthWidths);
        const bool going = length == 0 ? out.Put(in.Get(8))
                                       : out.Copy(ReadRun(in, kFastDistanceWidths) + 1, length - 1 + kMinMatch);
        if (!going) return out.Failure();
    }
    return Finish(out, in, crc);
}

ArjDecoded CopyStored(uint64_t packedSize, uint64_t originalSize, uint32_t crc, const PackedSource& source,
                      const ByteSink& sink) {
    if (packedSize < originalSize) return ArjDecoded::Damaged;
    std::vector<unsigned char> buffer(static_cast<size_t>(std::min<uint64_t>(originalSize, 64 * 1024)));
    uint32_t sum = 0;
    for (uint64_t left = originalSize; left > 0;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
        const size_t n = std::min(source(std::span(buffer.data(), want)), want);
        if (n == 0) return ArjDecoded::Damaged;
        sum = static_cast<uint32_t>(crc32(sum, buffer.data(), static_cast<uInt>(n)));
        if (!sink(std::span(buffer.data(), n))) return ArjDecoded::Stopped;
        left -= n;
    }
    return sum == crc ? ArjDecoded::Whole : ArjDecoded::BadCrc;
}

}  // namespace

bool ArjMethodDecoded(unsigned method) { return method <= 4; }

ArjDecoded DecodeArjMember(unsigned method, uint64_t packedSize, uint64_t originalSize, uint32_t crc,
                           const PackedSource& source, const ByteSink& sink) {
    if (method == 0) return CopyStored(packedSize, originalSize, crc, source, sink);
    if (!ArjMethodDecoded(method)) return ArjDecoded::Damaged;
    BitReader in(source, packedSize);
    Output out(originalSize, sink);
    return method == 4 ? DecodeFastest(in, out, crc) : DecodeBlocks(in, out, crc);
}

}  // namespace dostools

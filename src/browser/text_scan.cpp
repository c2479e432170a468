#include "browser/text_scan.h"

#include <string.h>

#include <algorithm>

#include "catalogue/block_io.h"
#include "tui/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace browser {
namespace {

constexpr size_t kReadBlock = 256 * 1024;
constexpr size_t kChunkBytes = 64 * 1024;
// The kernels below read and write whole 16-byte strides past the end of a
// line; the buffers keep this much room behind their last byte.
constexpr size_t kSlack = 16;
// UpperFold turns every small letter into a capital, so a folded text never
// holds one: as a line end it keeps a match from running across two lines.
constexpr uint8_t kLineEnd = 'a';

// out[k] = the folded form of the line's k-th stored byte, for a line whose
// length byte lies at P: stored byte j (1-based) was shifted by P - j.
void UnscrambleAndFold(const uint8_t* in, size_t length, uint32_t P, uint8_t* out) {
    const auto shift = static_cast<uint8_t>(1 - P);
#if defined(__SSE2__)
    // Sixteen bytes at a time: the shift is a ramp, small letters lose 32;
    // only a line with a byte of 128 or more (the accented letters) goes
    // through the table afterwards.
    alignas(16) static const uint8_t kValid[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const __m128i ramp = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i small = _mm_set1_epi8('a'), flip = _mm_set1_epi8(-128), limit = _mm_set1_epi8(-128 + 26),
                  caseBit = _mm_set1_epi8(32), sixteen = _mm_set1_epi8(16);
    __m128i add = _mm_add_epi8(_mm_set1_epi8(static_cast<char>(shift)), ramp);
    __m128i high = _mm_setzero_si128();
    for (size_t s = 0; s < length; s += 16) {
        __m128i v = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + s)), add);
        __m128i isSmall = _mm_cmplt_epi8(_mm_xor_si128(_mm_sub_epi8(v, small), flip), limit);
        v = _mm_sub_epi8(v, _mm_and_si128(isSmall, caseBit));
        // Bytes past the end of the line do not count.
        const size_t valid = std::min<size_t>(length - s, 16);
        high = _mm_or_si128(high, _mm_and_si128(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kValid + 16 - valid))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + s), v);
        add = _mm_add_epi8(add, sixteen);
    }
    if (_mm_movemask_epi8(high) == 0) return;
    const auto& fold = FoldMap();
    for (size_t k = 0; k < length; ++k) out[k] = fold[out[k]];
#else
    const auto& fold = FoldMap();
    for (size_t k = 0; k < length; ++k) out[k] = fold[static_cast<uint8_t>(in[k] + shift + k)];
#endif
}

// Where text first stands in data, or null.
const uint8_t* FindIn(const uint8_t* data, size_t n, std::string_view text) {
    const size_t m = text.size();
    if (m > n) return nullptr;
#if defined(__SSE2__)
    // Sixteen starts at a time: those whose first and last bytes both match
    // are compared whole.
    if (m >= 2) {
        const __m128i first = _mm_set1_epi8(text[0]), last = _mm_set1_epi8(text[m - 1]);
        size_t i = 0;
        for (; i + m - 1 + 16 <= n; i += 16) {
            __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + m - 1));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
            for (; mask != 0; mask &= mask - 1) {
                const uint8_t* at = data + i + static_cast<size_t>(__builtin_ctz(mask));
                if (memcmp(at + 1, text.data() + 1, m - 2) == 0) return at;
            }
        }
        const void* rest = memmem(data + i, n - i, text.data(), m);
        return static_cast<const uint8_t*>(rest);
    }
#endif
    return static_cast<const uint8_t*>(memmem(data, n, text.data(), m));
}

}  // namespace

const std::array<uint8_t, 256>& FoldMap() {
    static const std::array<uint8_t, 256> map = [] {
        std::array<uint8_t, 256> m{};
        for (int c = 0; c < 256; ++c) m[c] = static_cast<uint8_t>(tui::UpperFold(std::string(1, static_cast<char>(c)))[0]);
        return m;
    }();
    return map;
}

TextScanner::TextScanner(dos::File& file, std::span<const catalogue::FileRecord> files, std::string_view text)
    : file_(file), files_(files), text_(tui::UpperFold(text)), fileSize_(file.Size()) {
    // Nothing holds an empty text: the scan is over at once.
    if (text_.empty()) chunkFirst_ = reported_ = files_.size();
}

const uint8_t* TextScanner::Bytes(uint64_t at, size_t n) {
    if (at >= blockStart_ && at + n <= blockStart_ + blockSize_) return block_.data() + (at - blockStart_);
    if (at + n > fileSize_) return nullptr;
    blockSize_ = static_cast<size_t>(std::min<uint64_t>(std::max(kReadBlock, n), fileSize_ - at));
    block_.resize(blockSize_ + kSlack);
    blockStart_ = at;
    if (catalogue::ReadBlock(file_, at, std::span(block_).first(blockSize_)) != dos::kOk) {
        blockSize_ = 0;
        return nullptr;
    }
    return block_.data();
}

void TextScanner::DecodeFile(const catalogue::FileRecord& record) {
    auto P = static_cast<uint32_t>(record.descriptionOffset);
    for (int line = 0; line < record.lineCount; ++line) {
        const uint8_t* length = Bytes(P, 1);
        if (!length) break;
        const size_t L = *length;
        // Mostly the line lies in the block with its length byte.
        const uint8_t* stored = uint64_t{P} + 1 + L <= blockStart_ + blockSize_ ? length + 1 : Bytes(uint64_t{P} + 1, L);
        if (!stored) break;
        if (decoded_.size() < used_ + L + 1 + kSlack) decoded_.resize(2 * (used_ + L + 1 + kSlack));
        UnscrambleAndFold(stored, L, P, decoded_.data() + used_);
        decoded_[used_ + L] = kLineEnd;
        used_ += L + 1;
        P += static_cast<uint32_t>(1 + L);
    }
}

void TextScanner::DecodeChunk() {
    chunkFirst_ += ends_.size();
    used_ = 0;
    ends_.clear();
    searchAt_ = 0;
    for (size_t i = chunkFirst_; i < files_.size() && used_ < kChunkBytes; ++i) {
        DecodeFile(files_[i]);
        ends_.push_back(used_);
    }
}

void TextScanner::RecordMatch(size_t fileStart, size_t at) {
    lastMatch_ = {};
    size_t lineStart = fileStart;
    for (size_t k = fileStart; k < at; ++k)
        if (decoded_[k] == kLineEnd) {
            ++lastMatch_.line;
            lineStart = k + 1;
        }
    lastMatch_.column = at - lineStart;
}

bool TextScanner::StoredLine(const catalogue::FileRecord& record, int line, std::string& out) {
    auto P = static_cast<uint32_t>(record.descriptionOffset);
    for (int k = 0; k < record.lineCount; ++k) {
        const uint8_t* length = Bytes(P, 1);
        if (!length) return false;
        const size_t L = *length;
        if (k == line) {
            const uint8_t* stored = Bytes(uint64_t{P} + 1, L);
            if (!stored) return false;
            out.assign(reinterpret_cast<const char*>(stored), L);
            catalogue::UnscrambleLine(std::span<char>(out.data(), out.size()), P);
            return true;
        }
        P += static_cast<uint32_t>(1 + L);
    }
    return false;
}

TextScanner::Step TextScanner::Next() {
    for (;;) {
        if (searchAt_ < used_) {
            if (const uint8_t* hit = FindIn(decoded_.data() + searchAt_, used_ - searchAt_, text_)) {
                auto at = static_cast<size_t>(hit - decoded_.data());
                auto n = static_cast<size_t>(std::upper_bound(ends_.begin(), ends_.end(), at) - ends_.begin());
                RecordMatch(n == 0 ? 0 : ends_[n - 1], at);
                searchAt_ = ends_[n];   // only the first match of a file counts
                return {chunkFirst_ + n, true};
            }
            searchAt_ = used_;
        }
        const size_t done = chunkFirst_ + ends_.size();
        if (reported_ < done || done >= files_.size()) {
            reported_ = done;
            return {done, false};
        }
        DecodeChunk();
    }
}

}  // namespace browser

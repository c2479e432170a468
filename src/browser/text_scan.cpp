#include "browser/text_scan.h"

#include <string.h>

#include <algorithm>

#include "catalogue/block_io.h"
#include "tui/text.h"

namespace browser {
namespace {

constexpr size_t kReadBlock = 256 * 1024;
constexpr size_t kChunkBytes = 64 * 1024;
// The kernels read and write whole strides past the end of a line; the
// buffers keep this much room behind their last byte.
constexpr size_t kSlack = 32;
// UpperFold turns every small letter into a capital, so a folded text never
// holds one: as a line end it keeps a match from running across two lines.
constexpr uint8_t kLineEnd = 'a';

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
    : file_(file), files_(files), text_(tui::UpperFold(text)), fileSize_(file.Size()), kernels_(BestScanKernels()) {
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
        kernels_.unscrambleAndFold(stored, L, P, decoded_.data() + used_);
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
    const uint8_t* lineStart = decoded_.data() + fileStart;
    const uint8_t* const match = decoded_.data() + at;
    while (const auto* end = static_cast<const uint8_t*>(memchr(lineStart, kLineEnd, static_cast<size_t>(match - lineStart)))) {
        ++lastMatch_.line;
        lineStart = end + 1;
    }
    lastMatch_.column = static_cast<size_t>(match - lineStart);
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
            const auto* text = reinterpret_cast<const uint8_t*>(text_.data());
            if (const uint8_t* hit = kernels_.findIn(decoded_.data() + searchAt_, used_ - searchAt_, text, text_.size())) {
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

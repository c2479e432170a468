#include "browser/text_scan.h"

#include <string.h>

#include <algorithm>

#include "tui/text.h"

namespace browser {
namespace {

constexpr size_t kReadBlock = 256 * 1024;
constexpr size_t kChunkBytes = 64 * 1024;
// The kernels read and write whole strides past the end of a line; the
// buffers keep this much room behind their last byte.
constexpr size_t kSlack = 32;
// The most bytes one file's lines fold into: 255 lines of 255 bytes and
// their ends. A chunk ends with the file that passes kChunkBytes.
constexpr size_t kFileBytes = 255 * 256;
constexpr size_t kDecodedBytes = kChunkBytes + kFileBytes + kSlack;

}  // namespace

const std::array<uint8_t, 256>& FoldMap() {
    static const std::array<uint8_t, 256> map = [] {
        std::array<uint8_t, 256> m{};
        for (int c = 0; c < 256; ++c) m[c] = static_cast<uint8_t>(tui::UpperFold(std::string(1, static_cast<char>(c)))[0]);
        return m;
    }();
    return map;
}

TextScanner::TextScanner(dos::File& file, std::span<const catalogue::FileRecord> files, std::string_view text,
                         ScanBuffers buffers)
    : file_(file),
      files_(files),
      text_(tui::UpperFold(text)),
      fileSize_(file.Size()),
      kernels_(BestScanKernels()),
      buffers_(std::move(buffers)) {
    buffers_.ends.clear();
    // Nothing holds an empty text: the scan is over at once.
    if (text_.empty()) chunkFirst_ = reported_ = files_.size();
    if (buffers_.decoded.size() < kDecodedBytes) buffers_.decoded.resize(kDecodedBytes);
}

const uint8_t* TextScanner::Bytes(uint64_t at, size_t n) {
    if (at >= blockStart_ && at + n <= blockStart_ + blockSize_) return buffers_.block.data() + (at - blockStart_);
    if (at + n > fileSize_) return nullptr;
    blockSize_ = static_cast<size_t>(std::min<uint64_t>(std::max(kReadBlock, n), fileSize_ - at));
    if (buffers_.block.size() < blockSize_ + kSlack) buffers_.block.resize(blockSize_ + kSlack);
    blockStart_ = at;
    size_t got = 0;
    if (file_.ReadAt(at, std::span(buffers_.block).first(blockSize_), got) != dos::kOk || got != blockSize_) {
        blockSize_ = 0;
        return nullptr;
    }
    return buffers_.block.data();
}

void TextScanner::DecodeFile(const catalogue::FileRecord& record) {
    uint64_t P = static_cast<uint32_t>(record.descriptionOffset);
    LineRun run{.lines = record.lineCount, .used = used_};
    while (run.lines > 0) {
        // The lines that lie whole in the block, in one run; a line that
        // runs past it is read on its own, and the block then follows it.
        if (!Bytes(P, 1)) break;
        run.at = static_cast<size_t>(P - blockStart_);
        kernels_.decodeLines(buffers_.block.data(), blockSize_, blockStart_, run, buffers_.decoded.data());
        P = blockStart_ + run.at;
        if (run.lines == 0) break;
        const uint8_t* length = Bytes(P, 1);
        if (!length) break;
        const size_t L = *length;
        const uint8_t* stored = Bytes(P + 1, L);
        if (!stored) break;
        kernels_.unscrambleAndFold(stored, L, static_cast<uint32_t>(P), buffers_.decoded.data() + run.used);
        buffers_.decoded[run.used + L] = kScanLineEnd;
        run.used += L + 1;
        P += 1 + L;
        --run.lines;
    }
    used_ = run.used;
}

void TextScanner::DecodeChunk() {
    chunkFirst_ += buffers_.ends.size();
    used_ = 0;
    buffers_.ends.clear();
    searchAt_ = 0;
    for (size_t i = chunkFirst_; i < files_.size() && used_ < kChunkBytes; ++i) {
        DecodeFile(files_[i]);
        buffers_.ends.push_back(used_);
    }
}

void TextScanner::RecordMatch(size_t fileStart, size_t at) {
    lastMatch_ = {};
    const uint8_t* lineStart = buffers_.decoded.data() + fileStart;
    const uint8_t* const match = buffers_.decoded.data() + at;
    while (const auto* end =
               static_cast<const uint8_t*>(memchr(lineStart, kScanLineEnd, static_cast<size_t>(match - lineStart)))) {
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
            const uint8_t* decoded = buffers_.decoded.data();
            const std::vector<size_t>& ends = buffers_.ends;
            if (const uint8_t* hit = kernels_.findIn(decoded + searchAt_, used_ - searchAt_, text, text_.size())) {
                auto at = static_cast<size_t>(hit - decoded);
                auto n = static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), at) - ends.begin());
                RecordMatch(n == 0 ? 0 : ends[n - 1], at);
                searchAt_ = ends[n];   // only the first match of a file counts
                return {chunkFirst_ + n, true};
            }
            searchAt_ = used_;
        }
        const size_t done = chunkFirst_ + buffers_.ends.size();
        if (reported_ < done || done >= files_.size()) {
            reported_ = done;
            return {done, false};
        }
        DecodeChunk();
    }
}

}  // namespace browser

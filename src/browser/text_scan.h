#pragma once
// The scan of the text search: which files of a directory index file hold a
// text in one of their description lines, once the line is unscrambled and
// folded as UpperFold folds it. The description area is read in large blocks
// and each block of descriptions is unscrambled and folded into one buffer,
// where a single substring search finds the next file; a line-by-line
// comparison of each line gives the same files.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "browser/scan_kernels.h"
#include "catalogue/records.h"
#include "dos/files.h"

namespace browser {

// What UpperFold makes of each byte.
const std::array<uint8_t, 256>& FoldMap();

// The memory a scan reads and folds into, handed from one scanner to the
// next, so that a scan of many index files allocates and clears it once.
struct ScanBuffers {
    std::vector<uint8_t> block;
    std::vector<uint8_t> decoded;
    std::vector<size_t> ends;
};

class TextScanner {
public:
    // files: the files to look at, in the order of the scan; their
    // description offsets and line counts say where their lines lie. The
    // text is folded here, so any case and accents match.
    TextScanner(dos::File& file, std::span<const catalogue::FileRecord> files, std::string_view text,
                ScanBuffers buffers = {});
    // The buffers, for the next scanner; this one is done with.
    ScanBuffers TakeBuffers() { return std::move(buffers_); }

    // Either the next file holding the text (found, file = its index in
    // files), or, after a block of descriptions without it, how many files
    // have been looked at (not found). Once every file has been looked at,
    // {files.size(), false}. A line that cannot be read ends its file's
    // description, as a damaged file is best read.
    struct Step {
        size_t file = 0;
        bool found = false;
    };
    Step Next();

    // After a found step: the line of the file's description that holds the
    // text first (0-based) and the column where it starts there.
    struct Match {
        int line = 0;
        size_t column = 0;
    };
    Match LastMatch() const { return lastMatch_; }
    // Line `line` (0-based) of a file's description as stored, plain, from
    // the block in memory when it lies there; false when it cannot be read.
    bool StoredLine(const catalogue::FileRecord& record, int line, std::string& out);

private:
    // The bytes of [at, at + n) of the file, from the block read last or a
    // new one; null when the file ends before.
    const uint8_t* Bytes(uint64_t at, size_t n);
    void DecodeFile(const catalogue::FileRecord& record);
    void DecodeChunk();
    void RecordMatch(size_t fileStart, size_t at);

    dos::File& file_;
    std::span<const catalogue::FileRecord> files_;
    std::string text_;
    uint64_t fileSize_ = 0;
    const ScanKernels& kernels_;
    ScanBuffers buffers_;
    uint64_t blockStart_ = 0;
    size_t blockSize_ = 0;
    // buffers_.block holds [blockStart_, blockStart_ + blockSize_) of the
    // file. The folded lines of files [chunkFirst_, chunkFirst_ + ends.size()),
    // each line followed by a byte that no folded text holds, are the first
    // used_ bytes of buffers_.decoded; ends[n] is where the lines of file
    // chunkFirst_ + n end.
    size_t used_ = 0;
    size_t chunkFirst_ = 0;
    size_t searchAt_ = 0;
    size_t reported_ = 0;
    Match lastMatch_;
};

}  // namespace browser

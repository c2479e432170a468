#include "browser/browse_logic.h"

#include <algorithm>
#include <array>
#include <new>

#include "catalogue/block_io.h"
#include "catalogue/dir_index.h"
#include "dos/codepage.h"
#include "dos/dosdate.h"
#include "tui/text.h"

namespace browser {

using catalogue::FileRecord;
using namespace dos::literals;

namespace {

// Records are read this many at a time; a block that cannot be read whole is
// read again record by record, so only the records that fail are left out.
constexpr uint32_t kRecordsPerBlock = 2048;

void Append(BrowserState& state, const FileRecord& record, bool keepMarks) {
    state.files.push_back(record);
    FileRecord& file = state.files.back();
    if (!keepMarks) file.mark = 0;
    if (file.mark != 0) {
        ++state.markedCount;
        state.markedBytes += static_cast<uint32_t>(file.size);
    }
}

}  // namespace

uint32_t BrowserState::RecordNumber(int i) const {
    auto r = static_cast<uint32_t>(i);
    for (uint32_t skipped : skippedRecords) {
        if (skipped > r) break;
        ++r;
    }
    return r;
}

OpenResult OpenIndexFile(BrowserState& state, std::string_view path) {
    if (catalogue::OpenIndexFile(state.index, path, state.readOnly) != dos::kOk) return OpenResult::CannotOpen;
    std::array<uint8_t, catalogue::kHeaderSize> bytes{};
    if (catalogue::ReadBlock(state.index, 0, bytes) != dos::kOk) {
        state.index = dos::File();   // nothing was written
        return OpenResult::NotRecognised;
    }
    state.header = catalogue::DecodeHeader(bytes);
    if (!catalogue::HasSignature(state.header)) {
        state.index = dos::File();
        return OpenResult::NotRecognised;
    }
    return OpenResult::Ok;
}

void LoadFiles(BrowserState& state, bool keepMarks, const std::function<void(int count)>& appended) {
    state.files.clear();
    state.skippedRecords.clear();
    state.markedCount = 0;
    state.markedBytes = 0;
    const uint32_t count = state.header.entryCount;
    try {
        state.files.reserve(count);
    } catch (const std::bad_alloc&) {
    }
    const uint64_t fileSize = state.index.Size();
    std::vector<uint8_t> block;
    std::array<uint8_t, catalogue::kFileRecordSize> bytes{};
    try {
        for (uint32_t first = 0; first < count; first += kRecordsPerBlock) {
            const uint32_t n = std::min(kRecordsPerBlock, count - first);
            block.resize(size_t{n} * catalogue::kFileRecordSize);
            const bool whole = catalogue::ReadBlock(state.index, catalogue::FileRecordOffset(first), block) == dos::kOk;
            for (uint32_t k = 0; k < n; ++k) {
                const uint32_t r = first + k;
                if (whole) {
                    std::copy_n(block.begin() + size_t{k} * catalogue::kFileRecordSize, bytes.size(), bytes.begin());
                } else if (uint64_t{catalogue::FileRecordOffset(r)} + bytes.size() > fileSize ||
                           catalogue::ReadBlock(state.index, catalogue::FileRecordOffset(r), bytes) != dos::kOk) {
                    state.skippedRecords.push_back(r);
                    continue;
                }
                Append(state, catalogue::DecodeFileRecord(bytes, r), keepMarks);
                if (appended) appended(state.Count());
            }
        }
    } catch (const std::bad_alloc&) {
        // The list keeps the files read so far.
    }
}

void RestoreCursor(BrowserState& state) {
    const int count = state.Count();
    const int saved = std::clamp<int>(state.header.currentEntry, 1, std::max(count, 1));
    state.current = saved - 1;
    const int row = std::clamp<int>(state.header.row, 1, kPageLines) + 1;
    state.row = std::min(row, kTopRow + state.current);
}

void ReadDescription(dos::File& file, const FileRecord& record, DescriptionCache& cache) {
    const int count = std::min<int>(record.lineCount, kMaxDescriptionLines);
    // A line that cannot be read ends a damaged record: what could be read stays.
    if (catalogue::ReadDescription(file, static_cast<uint32_t>(record.descriptionOffset), count, cache.lines) != dos::kOk)
        cache.lines.clear();
    for (std::string& line : cache.lines)
        if (line.size() > kCachedChars) line.resize(kCachedChars);
    cache.count = static_cast<int>(cache.lines.size());
    cache.valid = true;
}

tui::ListPosition ListPositionOf(int count, int current, int row) {
    return {.count = count, .number = current + 1, .row = row - kTopRow + 1};
}

tui::MoveEffect MoveCursor(tui::Move move, int count, int& current, int& row) {
    tui::ListPosition position = ListPositionOf(count, current, row);
    const tui::MoveEffect effect = tui::ApplyMove(move, position, kPageLines);
    current = position.number - 1;
    row = position.row + kTopRow - 1;
    return effect;
}

PageTop RecentreOn(int count, int current, int& row) {
    const int top = count - current < kPageLines ? std::max(0, count - kPageLines) : current;
    row = kTopRow + current - top;
    return {top};
}

std::optional<int> FindFlagged(const std::vector<FileRecord>& files, Flag flag, Seek seek, int current) {
    auto flagged = [&](int i) {
        const FileRecord& f = files[static_cast<size_t>(i)];
        return flag == Flag::Marked ? f.mark != 0 : f.operation != 0;
    };
    const int count = static_cast<int>(files.size());
    if (count == 0) return std::nullopt;
    int from = 0, step = 1;
    switch (seek) {
    case Seek::First: from = 0; break;
    case Seek::Last: from = count - 1; step = -1; break;
    case Seek::Next: from = std::min(current + 1, count - 1); break;
    case Seek::Previous: from = std::max(current - 1, 0); step = -1; break;
    }
    for (int i = from; i >= 0 && i < count; i += step)
        if (flagged(i)) return i;
    return std::nullopt;
}

std::string FileLineText(const FileRecord& file, bool showOperation) {
    const char mark = showOperation && file.operation != 0 ? static_cast<char>(0xFB) : ' ';   // √
    return std::string(1, mark) + " " + tui::PadRight(file.name.View(), 13).substr(0, 13);
}

std::string FormatSize(int32_t size) {
    const auto n = static_cast<uint32_t>(size);
    if (n <= 9'999'999) return std::to_string(n);
    if (n / 1024 <= 999'999) return std::to_string(n / 1024) + "K";
    return std::to_string(n / (1024 * 1024)) + "M";
}

std::string FormatDate(uint16_t date) {
    static constexpr std::string_view kMonths[] = {
        "Janvier"_cp, "Février"_cp, "Mars"_cp,      "Avril"_cp,   "Mai"_cp,      "Juin"_cp,
        "Juillet"_cp, "Août"_cp,    "Septembre"_cp, "Octobre"_cp, "Novembre"_cp, "Décembre"_cp};
    const dos::DateParts d = dos::UnpackDosDate(date);
    if (d.month < 1 || d.month > 12) return {};
    return tui::ZeroPad(d.day, 2) + " " + std::string(kMonths[d.month - 1]) + " " + std::to_string(d.year);
}

std::string FormatTime(uint16_t time) {
    const dos::TimeParts t = dos::UnpackDosTime(time);
    return tui::ZeroPad(t.hour, 2) + "h " + tui::ZeroPad(t.minute, 2) + "m";
}

std::string FormatAttributes(uint16_t attributes) {
    std::string s = "A...";
    if (!(attributes & 0x20)) s[0] = '.';
    if (attributes & 0x01) s[1] = 'R';
    if (attributes & 0x02) s[2] = 'H';
    if (attributes & 0x04) s[3] = 'S';
    return s;
}

std::string MarkSearchText(std::string_view line, std::string_view searchText) {
    const std::string pattern = tui::UpperFold(searchText);
    if (pattern.empty()) return std::string(line);
    const std::string folded = tui::UpperFold(line);
    std::string out;
    size_t at = 0;
    for (size_t hit = folded.find(pattern); hit != std::string::npos; hit = folded.find(pattern, at)) {
        out.append(line.substr(at, hit - at));
        out += '\x01';
        out.append(line.substr(hit, pattern.size()));
        out += '\x02';
        at = hit + pattern.size();
    }
    out.append(line.substr(std::min(at, line.size())));
    return out;
}

namespace {

// Bytes 0 and 1 of record r as they are to be written: the operation flag
// when it is set, the mark while marks are kept; a byte neither rule
// writes stays as the file holds it.
void PatchRecord(uint8_t* record, const FileRecord& file, bool keepMarks) {
    if (file.operation != 0) record[catalogue::kOperationOffset] = file.operation;
    if (keepMarks) record[catalogue::kMarkOffset] = file.mark != 0 ? 1 : 0;
}

// Records [first, first + n) read in one block, patched, and the bytes that
// changed written back in one write; a block that cannot be read whole (the
// end of a damaged file) is written record by record.
int WriteBackBlock(BrowserState& state, bool keepMarks, uint32_t first, uint32_t n,
                   std::span<const std::pair<uint32_t, const FileRecord*>> records) {
    std::vector<uint8_t> block(size_t{n} * catalogue::kFileRecordSize);
    const uint64_t at = catalogue::FileRecordOffset(first);
    if (catalogue::ReadBlock(state.index, at, block) != dos::kOk) {
        int result = dos::kOk;
        for (const auto& [r, file] : records) {
            int rc = dos::kOk;
            if (file->operation != 0) rc = catalogue::WriteOperationFlag(state.index, r, file->operation);
            if (rc == dos::kOk && keepMarks) rc = catalogue::WriteMark(state.index, r, file->mark != 0 ? 1 : 0);
            if (result == dos::kOk) result = rc;
        }
        return result;
    }
    const std::vector<uint8_t> read = block;
    for (const auto& [r, file] : records) PatchRecord(&block[size_t{r - first} * catalogue::kFileRecordSize], *file, keepMarks);
    const auto [from, ignored] = std::mismatch(block.begin(), block.end(), read.begin());
    if (from == block.end()) return dos::kOk;
    const auto to = std::mismatch(block.rbegin(), block.rend(), read.rbegin()).first.base();
    return catalogue::WriteBlock(state.index, at + static_cast<uint64_t>(from - block.begin()),
                                 std::span(from, to));
}

}  // namespace

int WriteBack(BrowserState& state, bool keepMarks) {
    if (state.readOnly || !state.index.IsOpen()) return dos::kOk;
    state.header.currentEntry = static_cast<uint16_t>(state.Number());
    state.header.row = static_cast<uint8_t>(state.row - 1);
    const auto head = catalogue::Encode(state.header);
    int result = catalogue::WriteBlock(state.index, 0, head);
    // Each file with the record it was read from: a record that could not be
    // read has no file, and the files after it stand one record further on.
    std::vector<std::pair<uint32_t, const FileRecord*>> records;
    records.reserve(state.files.size());
    size_t skipped = 0;
    for (int i = 0; i < state.Count(); ++i) {
        while (skipped < state.skippedRecords.size() &&
               state.skippedRecords[skipped] <= static_cast<uint32_t>(i) + skipped)
            ++skipped;
        records.emplace_back(static_cast<uint32_t>(i) + static_cast<uint32_t>(skipped), &state.files[static_cast<size_t>(i)]);
    }
    // One read and at most one write per block of records, where a record
    // at a time would cost two system calls a file.
    for (size_t k = 0; k < records.size();) {
        const uint32_t first = records[k].first;
        size_t end = k;
        while (end < records.size() && records[end].first - first < kRecordsPerBlock) ++end;
        const uint32_t n = records[end - 1].first - first + 1;
        int rc = WriteBackBlock(state, keepMarks, first, n, std::span(records).subspan(k, end - k));
        if (result == dos::kOk) result = rc;
        k = end;
    }
    return result;
}

}  // namespace browser

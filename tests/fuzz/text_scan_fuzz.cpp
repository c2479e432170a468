// Any bytes as a directory index file, searched for a text taken from the
// input's last bytes: the block scan must stay inside its buffers, find
// exactly the files that reading each line on its own finds, and name the
// line and column of each find.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser/text_scan.h"
#include "catalogue/dir_index.h"
#include "catalogue/disk_index.h"
#include "dos/files.h"
#include "fuzz_drive.h"
#include "tui/text.h"

namespace {

std::string hostFile;

std::vector<size_t> LineByLine(dos::File& file, const std::vector<catalogue::FileRecord>& files,
                               const std::string& text) {
    std::vector<size_t> found;
    const std::string folded = tui::UpperFold(text);
    std::string line;
    for (size_t i = 0; i < files.size(); ++i) {
        auto P = static_cast<uint32_t>(files[i].descriptionOffset);
        for (int n = 0; n < files[i].lineCount; ++n) {
            if (catalogue::ReadDescriptionLine(file, P, line) != dos::kOk) break;
            if (tui::FindText(folded, tui::UpperFold(line)) > 0) {
                found.push_back(i);
                break;
            }
        }
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hostFile = fuzz_drive::MakeDriveC("ID_1.IDX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The last byte says how many bytes before it form the text (up to 8).
    if (size < 2) return 0;
    const size_t textSize = std::min<size_t>(data[size - 1] % 9, size - 1);
    const std::string text(reinterpret_cast<const char*>(data + size - 1 - textSize), textSize);
    fuzz_drive::WriteInput(hostFile, data, size - 1 - textSize);
    dos::File file;
    if (file.Open("C:\\ID_1.IDX", dos::OpenMode::Read) != dos::kOk) return 0;
    catalogue::IndexHeader header;
    if (catalogue::ReadHeader(file, header) != dos::kOk) return 0;
    std::vector<catalogue::FileRecord> files;
    catalogue::FileRecord record;
    for (uint32_t r = 0; r < header.entryCount && catalogue::ReadFileRecord(file, r, record) == dos::kOk; ++r)
        files.push_back(record);

    std::vector<size_t> scanned;
    browser::TextScanner scanner(file, files, text);
    const std::string folded = tui::UpperFold(text);
    std::string line;
    for (auto step = scanner.Next(); step.found || step.file < files.size(); step = scanner.Next()) {
        if (!step.found) continue;
        scanned.push_back(step.file);
        // The line and column it reports hold the text.
        const browser::TextScanner::Match match = scanner.LastMatch();
        if (!scanner.StoredLine(files[step.file], match.line, line)) abort();
        if (tui::UpperFold(line).compare(match.column, folded.size(), folded) != 0) abort();
    }
    if (scanned != LineByLine(file, files, text)) abort();
    return 0;
}

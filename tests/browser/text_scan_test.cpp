#include "browser/text_scan.h"

#include <string.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "browser/scan_kernels.h"
#include "catalogue/catalogue_fixture.h"
#include "catalogue/dir_index.h"
#include "support/temp_drives.h"
#include "tui/text.h"

namespace {

using Entry = catalogue_fixture::IndexedFile;

// The comparison the scan must agree with: each line taken on its own from
// the file's bytes, unscrambled, folded and searched; a line cut short by the
// end of the file ends its description.
std::vector<size_t> LineByLine(const std::string& bytes, const std::vector<catalogue::FileRecord>& files,
                               const std::string& text) {
    std::vector<size_t> found;
    const std::string folded = tui::UpperFold(text);
    for (size_t i = 0; i < files.size(); ++i) {
        uint64_t P = static_cast<uint32_t>(files[i].descriptionOffset);
        for (int n = 0; n < files[i].lineCount && P < bytes.size(); ++n) {
            size_t L = static_cast<uint8_t>(bytes[P]);
            if (P + 1 + L > bytes.size()) break;
            std::string line = bytes.substr(P + 1, L);
            catalogue::UnscrambleLine(line, static_cast<uint32_t>(P));
            if (tui::FindText(folded, tui::UpperFold(line)) > 0) {
                found.push_back(i);
                break;
            }
            P += 1 + L;
        }
    }
    return found;
}

std::vector<size_t> Scanned(dos::File& file, const std::vector<catalogue::FileRecord>& files, const std::string& text) {
    std::vector<size_t> found;
    browser::TextScanner scanner(file, files, text);
    for (auto step = scanner.Next(); step.found || step.file < files.size(); step = scanner.Next())
        if (step.found) found.push_back(step.file);
    return found;
}

class TextScan : public ::testing::Test {
protected:
    testing_support::TempDrives drives;
    dos::File file;

    std::vector<catalogue::FileRecord> Write(const std::vector<Entry>& entries) {
        drives.MakeFile('C', "ID_1.IDX", catalogue_fixture::DirectoryIndex(entries));
        EXPECT_EQ(file.Open("C:\\ID_1.IDX", dos::OpenMode::Read), dos::kOk);
        std::vector<catalogue::FileRecord> records(entries.size());
        for (uint32_t r = 0; r < records.size(); ++r) EXPECT_EQ(catalogue::ReadFileRecord(file, r, records[r]), dos::kOk);
        return records;
    }
    std::string Contents() const {
        std::string bytes;
        EXPECT_EQ(dos::ReadWholeFile("C:\\ID_1.IDX", bytes), dos::kOk);
        return bytes;
    }
};

TEST_F(TextScan, FindsEachFileOnceInAnyCaseAndAccent) {
    auto files = Write({
        {.name = "DOOM.ZIP", .lines = {"Doom shareware", "wad files: doom1.wad, DOOM2.WAD"}},
        {.name = "ETE.ZIP", .lines = {"Un \x82t\x82 chaud", "ETE 95"}},   // "été" in code page 437
        {.name = "NONE.ZIP", .lines = {"nothing", "W A D"}},
        {.name = "SPLIT.ZIP", .lines = {"ends with WA", "D begins the next line"}},
        {.name = "EMPTY.ZIP", .lines = {}},
        {.name = "LAST.ZIP", .lines = {"", "Quake .wad"}},
    });
    EXPECT_EQ(Scanned(file, files, "WAD"), (std::vector<size_t>{0, 5}));
    EXPECT_EQ(Scanned(file, files, "\x82T\x82"), (std::vector<size_t>{1}));   // folded to ETE first
    EXPECT_EQ(Scanned(file, files, "ete"), (std::vector<size_t>{1}));
    EXPECT_EQ(Scanned(file, files, ""), std::vector<size_t>{});
    EXPECT_EQ(Scanned(file, files, "WAD"), LineByLine(Contents(), files, "WAD"));
}

TEST_F(TextScan, AgreesWithLineByLineOnGeneratedDescriptions) {
    std::mt19937 rng(1994);
    // Letters in both cases, accented letters, blanks, digits and a few other bytes.
    const std::string alphabet = "abcdeABCDE \x82\x85\x87\x8A\x90\x96" "0123\xC4\xFF\x01";
    auto word = [&](size_t n) {
        std::string s;
        for (size_t k = 0; k < n; ++k) s += alphabet[rng() % alphabet.size()];
        return s;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < 1500; ++i) {
        Entry e{.name = "F" + std::to_string(i) + ".ZIP"};
        int lines = static_cast<int>(rng() % 12);
        for (int l = 0; l < lines; ++l) e.lines.push_back(word(rng() % 70));
        if (rng() % 50 == 0) e.lines.push_back(word(255));
        entries.push_back(e);
    }
    auto files = Write(entries);
    // Damaged records: offsets anywhere (past the end too), line counts too high.
    for (size_t i = 0; i < files.size(); i += 97) {
        files[i].descriptionOffset = static_cast<int32_t>(rng() % (file.Size() + 500));
        files[i].lineCount = static_cast<uint8_t>(rng() % 30);
    }
    files.back().lineCount = 200;   // runs off the end of the file
    size_t found = 0;
    for (std::string text : {"A", "AB", "EA", "E E", "ABCDE", "\x90", "\x85\x87", "0\xC4", "\xFF\x01", "AAAAAAAAAA"}) {
        SCOPED_TRACE(text);
        auto expected = LineByLine(Contents(), files, text);
        EXPECT_EQ(Scanned(file, files, text), expected);
        found += expected.size();
    }
    EXPECT_GT(found, files.size());   // the texts are found often, but not everywhere
    EXPECT_LT(found, 10 * files.size());
}

TEST_F(TextScan, ReportsProgressThroughFilesWithoutTheText) {
    std::vector<Entry> entries(5000, Entry{.name = "X.ZIP", .lines = {std::string(60, 'x'), std::string(60, 'y')}});
    entries[4000].lines.push_back("the NEEDLE");
    auto files = Write(entries);
    browser::TextScanner scanner(file, files, "needle");
    std::vector<browser::TextScanner::Step> steps;
    for (auto step = scanner.Next(); step.found || step.file < files.size(); step = scanner.Next()) steps.push_back(step);
    ASSERT_GT(steps.size(), 2u);   // progress before the find
    EXPECT_FALSE(steps.front().found);
    EXPECT_GT(steps.front().file, 0u);
    size_t found = 0;
    for (auto s : steps) found += s.found && s.file == 4000;
    EXPECT_EQ(found, 1u);
}

// Each set of loops the processor runs gives, for lines of every length at
// every alignment, what unscrambling and folding byte by byte gives, and finds
// where memmem finds, with the text at the very end of the buffer too.
TEST(ScanKernelsTest, EveryWidthAgreesWithTheBytewiseDefinition) {
    std::vector<const browser::ScanKernels*> sets = {&browser::NarrowScanKernels()};
    if (browser::WideScanKernels()) sets.push_back(browser::WideScanKernels());
    std::mt19937 rng(1996);
    const std::string letters = "abzABZ`{@[ \x82\x90\x7F\xFF";
    for (const browser::ScanKernels* kernels : sets) {
        for (size_t length = 0; length <= 255; ++length) {
            SCOPED_TRACE(length);
            std::vector<uint8_t> in(length + 64), out(length + 64, 0xEE);
            const size_t at = rng() % 32;
            for (auto& b : in) b = static_cast<uint8_t>(rng());
            const auto P = static_cast<uint32_t>(rng());
            kernels->unscrambleAndFold(in.data() + at, length, P, out.data());
            std::string expected(reinterpret_cast<const char*>(in.data() + at), length);
            catalogue::UnscrambleLine(std::span<char>(expected.data(), expected.size()), P);
            expected = tui::UpperFold(expected);
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(out.data()), length), expected);
        }
        // A run of lines stops at the line the block cuts, with what it did.
        for (int round = 0; round < 200; ++round) {
            std::vector<uint8_t> block(400 + 64);
            for (auto& b : block) b = static_cast<uint8_t>(rng() % 40);
            const size_t size = 100 + rng() % 300;
            const uint64_t blockStart = rng();
            browser::LineRun run{.at = rng() % 20, .lines = static_cast<int>(rng() % 30), .used = rng() % 8};
            std::vector<uint8_t> out(4096, 0xEE), expected(4096, 0xEE);
            browser::LineRun want = run;
            while (want.lines > 0 && want.at < size && want.at + 1 + block[want.at] <= size) {
                const size_t L = block[want.at];
                kernels->unscrambleAndFold(block.data() + want.at + 1, L, static_cast<uint32_t>(blockStart + want.at),
                                           expected.data() + want.used);
                expected[want.used + L] = browser::kScanLineEnd;
                want = {want.at + 1 + L, want.lines - 1, want.used + L + 1};
            }
            kernels->decodeLines(block.data(), size, blockStart, run, out.data());
            ASSERT_EQ(std::tie(run.at, run.lines, run.used), std::tie(want.at, want.lines, want.used));
            ASSERT_TRUE(std::equal(out.begin(), out.begin() + run.used, expected.begin()));
        }
        for (int round = 0; round < 3000; ++round) {
            std::string data(rng() % 200, ' '), text(1 + rng() % 9, ' ');
            for (char& c : data) c = letters[rng() % 4];
            for (char& c : text) c = letters[rng() % 4];
            if (round % 3 == 0 && text.size() <= data.size()) data.replace(data.size() - text.size(), text.size(), text);
            const auto* d = reinterpret_cast<const uint8_t*>(data.data());
            const void* expected = memmem(d, data.size(), text.data(), text.size());
            ASSERT_EQ(kernels->findIn(d, data.size(), reinterpret_cast<const uint8_t*>(text.data()), text.size()), expected)
                << data << " / " << text;
        }
    }
}

}  // namespace

/*
 * Runs whole scans over a catalogue that is written afresh to temporary drives for each test, and
 * compares the hits and the skipped directories with lists written out by hand. Scan is the common
 * path: it builds a scan from a mode and a text, steps it with Next until Done, and turns events
 * into lines of disk title, path and name. A test that needs more, such as an excerpt or an index
 * path, takes a pointer to the scan itself.
 */
#include "browser/catalogue_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "browser/three_disks.h"

namespace {

using browser::CatalogueMode;
using browser::CatalogueScan;

struct Found {
    std::vector<std::string> hits;      // "title path name"
    std::vector<std::string> skipped;   // "title path"
};

// The static owner keeps the newest scan alive after the return, so the pointer given through keep
// stays good until the next call of Scan, which destroys that object.
Found Scan(CatalogueMode mode, std::string_view text, CatalogueScan** keep = nullptr) {
    static std::unique_ptr<CatalogueScan> last;
    last = std::make_unique<CatalogueScan>("C:\\KORVANE", mode, text);
    CatalogueScan& scan = *last;
    if (keep) *keep = &scan;
    Found found;
    auto where = [&](uint32_t d) {
        const auto& dir = scan.Directories()[d];
        return scan.Disks()[dir.disk].title + " " + dir.path;
    };
    // The bound ends the loop even if Done does not come; the test then fails on its lists instead
    // of hanging.
    for (int guard = 0; guard < 10000; ++guard) {
        const CatalogueScan::Event e = scan.Next();
        if (e == CatalogueScan::Event::Done) break;
        if (e == CatalogueScan::Event::Hit) found.hits.push_back(where(scan.Hits().back().directory) + " " + scan.Hits().back().name.Str());
        if (e == CatalogueScan::Event::Skipped) found.skipped.push_back(where(scan.SkippedDirectory()));
    }
    return found;
}

class CatalogueScanTest : public ::testing::Test {
protected:
    void SetUp() override { three_disks::Write(drives); }
    testing_support::TempDrives drives;
};

TEST_F(CatalogueScanTest, ATextIsFoundInCatalogueOrderWithItsLine) {
    CatalogueScan* scan = nullptr;
    const Found found = Scan(CatalogueMode::Text, "doom", &scan);
    EXPECT_EQ(found.hits, (std::vector<std::string>{"PREMIER D:\\JEUX DOOM.ZIP", "PREMIER D:\\JEUX QUAKE.LZH",
                                                     "DEUXIEME D:\\JEUX\\ACTION HERETIC.ZIP"}));
    EXPECT_TRUE(found.skipped.empty());
    // The line that holds the text, from a little before it, the text marked.
    const auto& hits = scan->Hits();
    // An ASSERT, because the lines below index hits[0] to hits[2] and must not run on a shorter
    // list.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Excerpt(), "The Doom shareware, episode one");
    EXPECT_EQ(hits[0].Excerpt().substr(hits[0].markAt, hits[0].markLength), "Doom");
    // The plain "doom" also finds the word spelt with byte 0x93, and the mark covers the bytes as
    // they stand in the description.
    EXPECT_EQ(hits[1].Excerpt().substr(hits[1].markAt, hits[1].markLength), "d\x93om");
    EXPECT_EQ(hits[1].Excerpt(), "er than d\x93om itself");
    EXPECT_EQ(hits[1].record, 2u);
    EXPECT_EQ(hits[1].size, 5000000);
    EXPECT_EQ(hits[2].Excerpt(), "gine of doom, by Raven");
    EXPECT_EQ(scan->IndexPath(hits[2].directory), "C:\\KORVANE\\ID_2\\ID_3.IDX");
    EXPECT_EQ(scan->FilesLookedAt(), 9u);
}

TEST_F(CatalogueScanTest, NamesByTheirStartWithWildcards) {
    const std::map<std::string, std::vector<std::string>> cases = {
        {"D", {"DOOM.ZIP", "DUKE.ARJ", "DESCENT.ZIP"}},
        {"do", {"DOOM.ZIP"}},
        {"?UKE", {"DUKE.ARJ"}},
        {"*.LZH", {"QUAKE.LZH"}},
        {"D*T", {"DESCENT.ZIP"}},
        {"*E*.T", {"README.TXT"}},
        {"ZZZ", {}},
    };
    for (const auto& [pattern, names] : cases) {
        std::vector<std::string> got;
        // The name is what follows the last blank of "title path name", so this holds as long as
        // the names have no blank.
        for (const std::string& hit : Scan(CatalogueMode::Name, pattern).hits) got.push_back(hit.substr(hit.rfind(' ') + 1));
        EXPECT_EQ(got, names) << pattern;
    }
    // The pattern need not use up the name, so an empty one fits everything, but a question mark
    // needs a character: DOOM has no fifth one for it.
    EXPECT_TRUE(browser::NameStartMatches("DOOM.ZIP", ""));
    EXPECT_FALSE(browser::NameStartMatches("DOOM", "DOOM?"));
}

TEST_F(CatalogueScanTest, AMissingOrDamagedIndexFileIsSkippedAndNamed) {
    std::filesystem::remove(drives.Host('C', "KORVANE/ID_2/ID_2.IDX"));
    drives.MakeFile('C', "KORVANE/ID_3/ID_1.IDX", "not an index file at all");
    const Found found = Scan(CatalogueMode::Text, "doom");
    EXPECT_EQ(found.hits.size(), 3u);
    // Still three hits above: a skipped directory does not stop the scan from reaching the others.
    EXPECT_EQ(found.skipped, (std::vector<std::string>{"DEUXIEME D:\\TEXTES", "TROISIEME D:"}));
    // Records the header counts but the file does not hold.
    drives.MakeFile('C', "KORVANE/ID_1/ID_1.IDX", catalogue_fixture::DirectoryIndex({{"A.ZIP", 1, 0, 0, 0x20, {"doom"}}}).substr(0, 30));
    EXPECT_EQ(Scan(CatalogueMode::Text, "doom").skipped.front(), "PREMIER D:\\JEUX");
}

TEST_F(CatalogueScanTest, NothingIsWrittenAndNoCatalogueFindsNothing) {
    // Maps each path to its bytes, so a file added, removed or changed by a scan makes the two
    // maps differ.
    auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& p : std::filesystem::recursive_directory_iterator(drives.Host('C', "KORVANE"))) {
            if (!p.is_regular_file()) continue;
            std::ifstream in(p.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            files[p.path().string()] = s.str();
        }
        return files;
    };
    const auto before = snapshot();
    Scan(CatalogueMode::Text, "doom");
    Scan(CatalogueMode::Name, "D*");
    EXPECT_EQ(snapshot(), before);

    std::filesystem::remove(drives.Host('C', "KORVANE/KORVANE.IDX"));
    CatalogueScan scan("C:\\KORVANE", CatalogueMode::Text, "doom");
    EXPECT_FALSE(scan.CatalogueOpened());
    EXPECT_EQ(scan.Next(), CatalogueScan::Event::Done);
}

}  // namespace

// Cataloguing a disk: the walk, the full analysis, the import of a files list
// and its check against the directory, as the written files show them.
#include <gtest/gtest.h>

#include "creation/creation_fixture.h"
#include "dos/codepage.h"
#include "support/full_disk.h"
#include "support/screen_text.h"
#include "tui/input.h"

namespace {

using namespace dos::literals;
using Lines = std::vector<std::string>;

// The tests share one pattern: files are put on drive D, `holds` says what an archive gives up
// when unpacked, Create runs the cataloguing, and the result is read back from the files on drive
// C. `calls` keeps the unpacker runs in order.
class Analysis : public creation_fixture::Creation {
protected:
    void SetUp() override {
        // The base set-up goes first, so that the Full kind chosen here is the one in force when a
        // test begins.
        Creation::SetUp();
        kind = creation::AnalysisKind::Full;
    }
    // True when some row of the screen holds the text.
    static bool OnScreen(std::string_view text) {
        // Looks at the screen as it stands after the creation, so only text that nothing has since
        // overwritten is found.
        for (int row = 1; row <= 25; ++row)
            if (testing_support::FindOnRow(row, std::string(text))) return true;
        return false;
    }
};

TEST_F(Analysis, WalksTheTreeAndCataloguesEachDirectoryWithArchives) {
    drives.MakeFile('D', "A.ZIP", "zip");
    drives.MakeFile('D', "README.TXT", "text");
    drives.MakeFile('D', "NOARC/NOTES.DOC", "doc");
    drives.MakeFile('D', "NOARC/SUB/B.ARJ", "arj");
    drives.MakeFile('D', "NOARC/SUB/C.LZH", "lzh");
    drives.MakeFile('D', "NOARC/SUB/D.ZIP", "zip");
    // Blanks at the end of a line are cut, those at its start are kept, and the empty line in the
    // middle stays a line of its own.
    holds["A.ZIP"] = {{"FILE_ID.DIZ", "Astro game   \r\n\r\n  v2\r\n"}};
    // B.ARJ holds both description files and FILE_ID.DIZ wins; C.LZH has only DESC.SDI, which then
    // serves instead.
    holds["B.ARJ"] = {{"FILE_ID.DIZ", "Block\r\n"}, {"DESC.SDI", "other\r\n"}};
    holds["C.LZH"] = {{"DESC.SDI", "Cee\r\n"}};

    Create("D:");

    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.size(), 1u);
    const layout::Disk& disk = cat.disks[0];
    EXPECT_EQ(disk.title, "DISQUE");
    EXPECT_EQ(disk.folder, "ID_1");
    ASSERT_EQ(disk.dirCount, 2);   // D:\NOARC holds no archive
    // One archive in the root and three in SUB; README.TXT and NOTES.DOC are not counted.
    EXPECT_EQ(disk.total, 4);
    EXPECT_EQ(disk.dirs[0].name, "");
    EXPECT_EQ(disk.dirs[0].path, "D:");
    EXPECT_EQ(disk.dirs[1].name, "SUB");
    EXPECT_EQ(disk.dirs[1].path, "D:\\NOARC\\SUB");

    auto root = Files("ID_1", disk.dirs[0].index);
    ASSERT_EQ(root.files.size(), 1u);
    EXPECT_EQ(root.files[0].name, "A.ZIP");
    EXPECT_EQ(root.files[0].size, 3u);
    EXPECT_EQ(root.files[0].lines, (Lines{"Astro game", "", "  v2"}));

    auto sub = Files("ID_1", disk.dirs[1].index);
    ASSERT_EQ(sub.files.size(), 3u);
    EXPECT_EQ(sub.files[0].lines, Lines{"Block"});
    EXPECT_EQ(sub.files[1].lines, Lines{"Cee"});
    // B.ARJ's DESC.SDI was not read, and was not left for D.ZIP, which holds none.
    EXPECT_EQ(sub.files[2].name, "D.ZIP");
    EXPECT_EQ(sub.files[2].lines, Lines{});

    // One run for each archive, D.ZIP included, since what it holds is known only by trying. Both
    // description names are asked for in the same run, and the program's switches change with the
    // archive type.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].program, "PKUNZIP.EXE");
    EXPECT_EQ(calls[0].tail, "-e -d -o D:\\A.ZIP FILE_ID.DIZ DESC.SDI");
    EXPECT_EQ(calls[0].directory, "C:\\KORVANE");
    EXPECT_EQ(calls[1].tail, "e -y D:\\NOARC\\SUB\\B.ARJ FILE_ID.DIZ DESC.SDI");
    EXPECT_EQ(calls[2].tail, "e -m -c D:\\NOARC\\SUB\\C.LZH FILE_ID.DIZ DESC.SDI");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(Analysis, ImportedListIsCheckedAgainstTheDirectory) {
    for (auto name : {"A.ZIP", "B.ZIP", "C.ARJ", "README.TXT"}) drives.MakeFile('D', std::string("FILES/") + name, "x");
    // The list differs from the directory in three ways: A.ZIP is missing from it, B.ZIP stands in
    // it twice, and README.TXT is on the disk but is no archive.
    drives.MakeFile('D', "FILES/FILES.BBS",
                    "Header line\r\n"
                    "-----------\r\n"
                    "B.ZIP      Bee first\r\n"
                    "           and more\r\n"
                    "B.ZIP      Bee second\r\n"
                    "README.TXT not an archive\r\n"
                    "C.ARJ      Sea\r\n");
    // The line of blanks goes as well as the empty one, leaving two lines of four. The full
    // analysis in the test above keeps its empty line.
    holds["A.ZIP"] = {{"FILE_ID.DIZ", "Ay\r\n\r\n   \r\nend  \r\n"}};
    // Descriptions start at column 12, after eleven characters of name and blanks, and the first
    // entry is on row 3, below the two header lines. A line with nothing before that column
    // continues the entry above it.
    settings::Current().importMarginColumn = 12;
    settings::Current().importMarginRow = 3;

    Create("D:\\FILES", "D:\\FILES\\FILES.BBS");

    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.at(0).dirCount, 1);
    EXPECT_EQ(cat.disks[0].dirs[0].name, "FILES");
    EXPECT_EQ(cat.disks[0].dirs[0].files, 3);
    auto files = Files("ID_1", cat.disks[0].dirs[0].index);
    ASSERT_EQ(files.files.size(), 3u);
    EXPECT_EQ(files.files[0].name, "A.ZIP");
    EXPECT_EQ(files.files[0].lines, (Lines{"Ay", "end"}));   // a new file's empty lines are skipped
    EXPECT_EQ(files.files[1].lines, (Lines{"Bee first", "and more"}));
    EXPECT_EQ(files.files[2].lines, Lines{"Sea"});
    ASSERT_EQ(calls.size(), 1u);   // only the archive the list misses is unpacked
    EXPECT_TRUE(OnScreen("Vérification et ajout de nouveaux fichiers   : 1 fichier(s) trouvé(s)"_cp));
    // The one entry removed is README.TXT. The second B.ZIP is not counted here, just as the
    // repeated archive in the next test leaves this count at 0.
    EXPECT_TRUE(OnScreen("Recherche et suppression de fichiers absents : 1 fichier(s) trouvé(s)"_cp));
    EXPECT_TRUE(OnScreen("Indexation en cours     : [ 3 ]"));
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(Analysis, ListInLowerCaseNamesTheDirectorysArchives) {
    drives.MakeFile('D', "FILES/BFDS11.ZIP", "x");
    drives.MakeFile('D', "FILES/DSKTIDY.ZIP", "x");
    drives.MakeFile('D', "FILES/game.arj", "x");   // a host name in lower case too
    // The list matches whatever the case of its names or of the directory's, and the records hold
    // upper case. The fourth line repeats the first archive in other letters, so it must be seen
    // as a duplicate too.
    drives.MakeFile('D', "FILES/FILES.BBS",
                    "bfds11.zip  Boot disk\r\n"
                    "dsktidy.zip Disk tidy\r\n"
                    "            and more\r\n"
                    "BFDS11.ZIP  the same archive again\r\n"
                    "Game.Arj    Arcade\r\n");
    // Twelve characters of name and blanks come before the text, and there is no header to skip.
    settings::Current().importMarginColumn = 13;
    settings::Current().importMarginRow = 1;

    Create("D:\\FILES", "D:\\FILES\\FILES.BBS");

    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    auto files = Files("ID_1", cat.disks.at(0).dirs.at(0).index);
    ASSERT_EQ(files.files.size(), 3u);
    EXPECT_EQ(files.files[0].name, "BFDS11.ZIP");
    EXPECT_EQ(files.files[0].lines, Lines{"Boot disk"});   // the first of the two entries
    EXPECT_EQ(files.files[1].name, "DSKTIDY.ZIP");
    EXPECT_EQ(files.files[1].lines, (Lines{"Disk tidy", "and more"}));
    EXPECT_EQ(files.files[2].name, "GAME.ARJ");
    EXPECT_EQ(files.files[2].lines, Lines{"Arcade"});
    EXPECT_TRUE(calls.empty());   // nothing unpacked: every archive is in the list
    EXPECT_TRUE(OnScreen("Recherche et suppression de fichiers absents : 0 fichier(s) trouvé(s)"_cp));
}

TEST_F(Analysis, AbortInTheCheckKeepsWhatWasReached) {
    for (auto name : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP"}) drives.MakeFile('D', std::string("F/") + name, "x");
    drives.MakeFile('D', "F/LIST.TXT", "D.ZIP listed\r\n");
    holds["B.ZIP"] = {{"FILE_ID.DIZ", "bee\r\n"}};
    whileUnpacking = [&](const std::string& archive) {
        // The keys are queued while B.ZIP is being unpacked, so the check meets them once that
        // archive is under way, with C.ZIP and D.ZIP still to come.
        if (archive == "B.ZIP") script->Key(tui::key::Esc).Key(tui::key::Enter);   // Esc, then Return on the prompt
    };
    settings::Current().importMarginColumn = 8;

    Create("D:\\F", "D:\\F\\LIST.TXT");

    layout::Catalogue cat = Index();
    ASSERT_EQ(cat.disks.at(0).dirCount, 1);
    auto files = Files("ID_1", cat.disks[0].dirs[0].index);
    // A.ZIP and B.ZIP were reached; D.ZIP, listed but not reached, is dropped.
    ASSERT_EQ(files.files.size(), 2u);
    EXPECT_EQ(files.files[0].name, "A.ZIP");
    EXPECT_EQ(files.files[1].lines, Lines{"bee"});
    // The disk's total follows the shortened list: 2, not the four archives in the directory.
    EXPECT_EQ(cat.disks[0].total, 2);
}

TEST_F(Analysis, AbortInTheAnalysisStopsTheWalk) {
    drives.MakeFile('D', "A.ZIP", "x");
    drives.MakeFile('D', "ONE/B.ZIP", "x");
    drives.MakeFile('D', "TWO/C.ZIP", "x");
    holds["B.ZIP"] = {{"FILE_ID.DIZ", "bee\r\n"}};
    whileUnpacking = [&](const std::string& archive) {
        // B.ZIP has been unpacked by the time the abort is seen, yet its directory is not
        // recorded. An aborted analysis drops the directory in hand, where the aborted check above
        // keeps the part it reached.
        if (archive == "B.ZIP") script->Key(tui::key::Esc).Key(tui::key::Enter);
    };

    Create("D:", "", "ARRET");

    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    EXPECT_EQ(cat.disks.at(0).dirCount, 1);   // the root; ONE was left when aborted, TWO never reached
    EXPECT_EQ(cat.disks[0].dirs.at(0).path, "D:");
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(Leftovers().empty());
}

// The walk stays on the disk: no directory it is already inside, nothing
// that a link takes off the drive, neither a directory nor an archive.
TEST_F(Analysis, LinksNeitherLeaveTheDiskNorGoRound) {
    namespace fs = std::filesystem;
    drives.MakeFile('D', "TOP/A.ZIP", "x");
    drives.MakeFile('D', "TOP/SUB/C.ZIP", "x");
    drives.MakeFile('C', "SECRET.ZIP", "secret");
    // LOOP leads back to the directory that holds it. A and B both lead back to SUB, so a walk
    // that followed them would have twice as many paths at every level down.
    fs::create_directory_symlink(drives.Host('D', "TOP"), drives.Host('D', "TOP/LOOP"));
    fs::create_directory_symlink(".", drives.Host('D', "TOP/SUB/A"));
    fs::create_directory_symlink(".", drives.Host('D', "TOP/SUB/B"));
    // ROOTLINK leads to the host's own root, outside any drive, and SHADOW.ZIP is an archive by
    // name whose content lies on drive C.
    fs::create_directory_symlink("/", drives.Host('D', "TOP/ROOTLINK"));
    fs::create_symlink(drives.Host('C', "SECRET.ZIP"), drives.Host('D', "TOP/SHADOW.ZIP"));
    holds["A.ZIP"] = {{"FILE_ID.DIZ", "Astro\r\n"}};
    Create("D:\\TOP");
    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.at(0).dirCount, 2);
    EXPECT_EQ(cat.disks[0].dirs[0].path, "D:\\TOP");
    EXPECT_EQ(cat.disks[0].dirs[1].path, "D:\\TOP\\SUB");
    auto top = Files("ID_1", cat.disks[0].dirs[0].index);
    ASSERT_EQ(top.files.size(), 1u);
    EXPECT_EQ(top.files[0].name, "A.ZIP");
    // The two runs are for A.ZIP and C.ZIP, once each. A link followed in a circle would add runs,
    // and the searches below make sure that neither run is for the linked archive.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tail.find("SHADOW"), std::string::npos);
    EXPECT_EQ(calls[1].tail.find("SHADOW"), std::string::npos);
}

TEST_F(Analysis, ListThatCannotBeOpenedIndexesNothing) {
    drives.MakeFile('D', "F/A.ZIP", "x");
    Create("D:\\F", "D:\\F\\NONE.TXT");
    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.size(), 1u);
    // The disk stays in the catalogue with no directories. The failed import does not fall back on
    // unpacking A.ZIP, and one beep is sounded.
    EXPECT_EQ(cat.disks[0].dirCount, 0);
    EXPECT_EQ(script->beeps.size(), 1u);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Leftovers().empty());
}

// A directory whose index file cannot be made is counted nowhere; the walk goes on.
TEST_F(Analysis, ADirectoryWithoutItsIndexFileIsNotRecorded) {
    drives.MakeFile('D', "A.ZIP", "x");
    drives.MakeFile('D', "SUB/B.ZIP", "x");
    holds["A.ZIP"] = {{"FILE_ID.DIZ", "Astro\r\n"}};
    holds["B.ZIP"] = {{"FILE_ID.DIZ", "Block\r\n"}};
    // The disk folder gone while the root is analysed, back for SUB.
    whileUnpacking = [&](const std::string& archive) {
        // The root's index file has no folder to go into once A.ZIP is done. The folder is back
        // before SUB's index file is due, so only the root fails.
        if (archive == "A.ZIP") std::filesystem::remove_all(drives.Host('C', "KORVANE/ID_1"));
        if (archive == "B.ZIP") drives.MakeDir('C', "KORVANE/ID_1");
    };
    Create("D:");
    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.at(0).dirCount, 1);
    // The total leaves out A.ZIP along with its directory, so it agrees with the files that can be
    // listed.
    EXPECT_EQ(cat.disks[0].total, 1);
    EXPECT_EQ(cat.disks[0].dirs[0].path, "D:\\SUB");
    EXPECT_EQ(Files("ID_1", cat.disks[0].dirs[0].index).files.at(0).lines, Lines{"Block"});
    EXPECT_TRUE(Leftovers().empty());
}

// The disk fills up while the second of three directories is catalogued, in
// turn at each of the files a directory writes: the creation stops there with
// its message, and the catalogue reads whole with the first directory alone.
TEST_F(Analysis, AFullDiskStopsTheCreationAndRecordsOnlyWholeDirectories) {
    std::string description;
    for (int i = 0; i < 200; ++i) description += std::string(60, 'a' + i % 26) + "\r\n";
    // Bytes that B's files take for 200 lines of 60 characters: 12607 for the generated list,
    // 12200 for the work lines, 12246 for the index file with its 16-byte header and one 30-byte
    // record. These must follow any change to the description or the formats.
    const size_t generatedList = 7 + 200 * 63, workLines = 200 * 61, indexFile = 16 + 30 + 200 * 61;
    const struct {
        const char* cut;
        uint64_t space;
    } cases[] = {
        {"KORVAN1.$$$", 100},
        {"KORVAN2.$$$", generatedList + 100},
        {"the index file", generatedList + workLines + 100},
        {"KORVANE.IDX", generatedList + workLines + indexFile + 60},
    };
    drives.MakeFile('D', "A.ZIP", "x");
    drives.MakeFile('D', "B/B.ZIP", "x");
    drives.MakeFile('D', "C/C.ZIP", "x");
    holds["A.ZIP"] = {{"FILE_ID.DIZ", "Astro\r\n"}};
    holds["B.ZIP"] = {{"FILE_ID.DIZ", description}};
    holds["C.ZIP"] = {{"FILE_ID.DIZ", "Cee\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        // The cases share the fixture's drives, so each starts from an empty catalogue and an
        // empty list of runs.
        std::filesystem::remove_all(drives.Host('C', "KORVANE"));
        drives.MakeDir('C', "KORVANE");
        calls.clear();
        std::optional<testing_support::FullDiskAfter> full;
        // The limit starts only at B.ZIP, after the root has been written whole. The hook refers
        // to this round's `full` and `c`, so it has to be set anew in every round before Create.
        whileUnpacking = [&](const std::string& archive) {
            if (archive == "B.ZIP") full.emplace(c.space);
        };
        // The script ends in the message box, once every file is written.
        script = &testing_support::FreshScreen();
        script->graceAfterEnd = 400;
        // Create does not return here: the message box waits for a key that the script does not
        // have, and the exception is the expected way out.
        EXPECT_THROW(Create("D:"), dos::ScriptEnded);
        EXPECT_TRUE(OnScreen("Disque plein : création interrompue"_cp));
        // The limit is lifted before the files are read back and before the next case clears the
        // folder.
        full.reset();

        const std::string idx = layout::Slurp(drives.Host('C', "KORVANE/KORVANE.IDX"));
        layout::Catalogue cat = layout::ReadIndex(idx);
        ASSERT_TRUE(cat.ok);
        ASSERT_EQ(cat.disks.at(0).dirCount, 1);
        EXPECT_EQ(cat.disks[0].total, 1);
        // Header, one disk and one directory, 212 bytes: no part of a second directory record is
        // left at the end.
        EXPECT_EQ(idx.size(), 16u + 70 + 126);
        EXPECT_EQ(Files("ID_1", cat.disks[0].dirs[0].index).files.at(0).lines, Lines{"Astro"});
        // In the last case this index file had been written whole before KORVANE.IDX failed, and
        // it still has to go, since no record names it.
        EXPECT_FALSE(std::filesystem::exists(drives.Host('C', "KORVANE/ID_1/ID_2.IDX")));
        EXPECT_EQ(calls.size(), 2u);   // C.ZIP never unpacked
        EXPECT_TRUE(Leftovers().empty());
    }
}

TEST_F(Analysis, LaterDisksFollowEarlierOnes) {
    drives.MakeFile('D', "A.ZIP", "x");
    // The same directory is catalogued twice on purpose: the second disk gets its own block and
    // folder and does not replace the first.
    Create("D:", "", "UN");
    Create("D:", "", "DEUX");
    layout::Catalogue cat = Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.size(), 2u);
    EXPECT_EQ(cat.disks[1].title, "DEUX");
    EXPECT_EQ(cat.disks[1].folder, "ID_2");
    EXPECT_EQ(cat.disks[1].dirCount, 1);
}

}  // namespace

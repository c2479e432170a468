// The readers and writers of the index files on real files of a temporary drive.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "catalogue/catalogue_fixture.h"
#include "catalogue/dir_image.h"
#include "catalogue/dir_index.h"
#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "support/temp_drives.h"

using namespace catalogue;
using namespace catalogue_fixture;

namespace {

class IndexFiles : public ::testing::Test {
protected:
    IndexFiles() { drives.MakeDir('C', "KORVANE"); }

    void Put(std::string_view below, const std::string& bytes) { drives.MakeFile('C', below, bytes); }
    std::string Get(std::string_view below) {
        std::ifstream in(drives.Host('C', below), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    dos::File Open(std::string_view dosPath) {
        dos::File f;
        EXPECT_EQ(f.Open(dosPath, dos::OpenMode::ReadWrite), dos::kOk) << dosPath;
        return f;
    }

    testing_support::TempDrives drives;
    const std::string idx = "C:\\KORVANE\\KORVANE.IDX";
};

// Two disks: the first without directories, the second with the root of its
// drive and one sub-directory.
std::string TwoDisks() {
    return DiskIndex({{{"VIDE", "", "ID_1", "01/01/95"}, {}},
                      {{"CD SHAREWARE", "SHARE_01", "ID_2", "28/10/94", 70000, 0, 2, 2},
                       {{"", "RACINE", "ID_1", 3, "D:"}, {"GAMES", "", "ID_2", 12, "D:\\FILES\\GAMES"}}}},
                     2, 1);
}

std::vector<std::pair<DiskRecord, uint32_t>> AllDisks(dos::File& f) {
    IndexHeader h;
    EXPECT_EQ(ReadHeader(f, h), dos::kOk);
    std::vector<std::pair<DiskRecord, uint32_t>> out;
    DiskWalk walk(f, h.entryCount);
    DiskRecord d;
    uint32_t pos = 0;
    while (walk.Next(d, pos)) out.emplace_back(d, pos);
    return out;
}

std::vector<DirRecord> AllDirs(dos::File& f, uint32_t diskPos, int16_t count, std::vector<uint32_t>* positions = nullptr) {
    std::vector<DirRecord> out;
    DirWalk walk(f, diskPos, count);
    DirRecord d;
    uint32_t pos = 0;
    while (walk.Next(d, pos)) {
        out.push_back(d);
        if (positions) positions->push_back(pos);
    }
    return out;
}

}  // namespace

TEST_F(IndexFiles, DiskWithoutDirectoriesIsFollowedByTheNextDisk) {
    Put("KORVANE/KORVANE.IDX", TwoDisks());
    dos::File f = Open(idx);
    auto disks = AllDisks(f);
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(disks[0].second, 16u);
    EXPECT_EQ(disks[0].first.title.View(), "VIDE");
    EXPECT_EQ(disks[1].second, 86u);
    const DiskRecord& cd = disks[1].first;
    EXPECT_EQ(cd.title.View(), "CD SHAREWARE");
    EXPECT_EQ(cd.label.View(), "SHARE_01");
    EXPECT_EQ(cd.totalFiles, 70000);
    EXPECT_EQ(cd.dirCount, 2);
    EXPECT_EQ(cd.currentEntry, 2);

    std::vector<uint32_t> at;
    auto dirs = AllDirs(f, 86, cd.dirCount, &at);
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(at, (std::vector<uint32_t>{156, 282}));
    EXPECT_TRUE(dirs[0].name.Empty());
    EXPECT_EQ(dirs[0].path.View(), "D:");
    EXPECT_EQ(dirs[0].comment.View(), "RACINE");
    EXPECT_EQ(dirs[1].name.View(), "GAMES");
    EXPECT_EQ(dirs[1].indexName.View(), "ID_2");
    EXPECT_EQ(dirs[1].fileCount, 12);
}

TEST_F(IndexFiles, DamagedCountsShowWhatCanBeRead) {
    // The header counts five disks; the file ends inside the third.
    std::string bytes = TwoDisks();
    Bytes third;
    DiskBytes(third, {"TROISIEME", "", "ID_3", "02/02/95", 0, 0});
    bytes += third.Text().substr(0, 40);
    bytes[11] = 5;
    Put("KORVANE/KORVANE.IDX", bytes);
    dos::File f = Open(idx);
    EXPECT_EQ(AllDisks(f).size(), 2u);

    // A disk that claims 30 000 directories yields the two the file holds.
    EXPECT_EQ(AllDirs(f, 86, 30000).size(), 2u);
    // A negative count yields none.
    EXPECT_TRUE(AllDirs(f, 86, -3).empty());

    // A file shorter than a header reads nothing.
    Put("KORVANE/SHORT.IDX", std::string("\x0AKORV", 5));
    dos::File s = Open("C:\\KORVANE\\SHORT.IDX");
    IndexHeader h;
    EXPECT_NE(ReadHeader(s, h), dos::kOk);
}

TEST_F(IndexFiles, WritesTouchOnlyTheirBytes) {
    const std::string before = TwoDisks();
    Put("KORVANE/KORVANE.IDX", before);
    {
        dos::File f = Open(idx);
        ASSERT_EQ(WriteTitle(f, 86, CountedString<30>("NOUVEAU TITRE")), dos::kOk);
        ASSERT_EQ(WriteComment(f, 282, CountedString<25>("JEUX")), dos::kOk);
        IndexHeader h;
        EXPECT_EQ(ReadHeader(f, h), dos::kOk);
        h.currentEntry = 2;
        h.row = 2;
        ASSERT_EQ(WriteHeader(f, h), dos::kOk);
        EXPECT_EQ(f.Close(), dos::kOk);
    }
    std::string after = Get("KORVANE/KORVANE.IDX");
    ASSERT_EQ(after.size(), before.size());

    std::string expected = before;
    Bytes title;
    title.Str(30, "NOUVEAU TITRE");
    expected.replace(86, 31, title.Text());
    Bytes comment;
    comment.Str(25, "JEUX");
    expected.replace(282 + 9, 26, comment.Text());
    expected[13] = 2;
    expected[15] = 2;
    EXPECT_EQ(after, expected);
}

TEST_F(IndexFiles, CreationAppendsDiskBlocks) {
    dos::File f;
    ASSERT_EQ(OpenForUpdate(f, idx), dos::kOk);   // creates it with an empty header
    DiskRecord d;
    d.title = "PREMIER";
    d.folder = "ID_1";
    d.date = "03/03/95";
    uint32_t pos = 0;
    ASSERT_EQ(AppendDisk(f, d, pos), dos::kOk);
    EXPECT_EQ(pos, 16u);
    DirRecord root;
    root.indexName = "ID_1";
    root.fileCount = 4;
    root.path = "D:";
    ASSERT_EQ(AppendDirRecord(f, root), dos::kOk);
    d.dirCount = 1;
    d.totalFiles = 4;
    ASSERT_EQ(WriteDiskRecord(f, pos, d), dos::kOk);
    EXPECT_EQ(f.Close(), dos::kOk);

    ASSERT_EQ(OpenForUpdate(f, idx), dos::kOk);
    DiskRecord second;
    second.title = "SECOND";
    ASSERT_EQ(AppendDisk(f, second, pos), dos::kOk);
    EXPECT_EQ(pos, 16u + 70u + 126u);
    EXPECT_EQ(f.Close(), dos::kOk);

    std::string expected = DiskIndex({{{"PREMIER", "", "ID_1", "03/03/95", 4}, {{"", "", "ID_1", 4, "D:"}}},
                                      {{"SECOND", "", "", ""}, {}}});
    EXPECT_EQ(Get("KORVANE/KORVANE.IDX"), expected);
}

TEST_F(IndexFiles, FullCountIsNotWrappedToZero) {
    Bytes b;
    Header(b, 0xFFFF);
    Put("KORVANE/KORVANE.IDX", b.Text());
    dos::File f = Open(idx);
    uint32_t pos = 0;
    EXPECT_EQ(AppendDisk(f, DiskRecord{}, pos), kErrIndexFull);
    EXPECT_EQ(f.Close(), dos::kOk);
    EXPECT_EQ(Get("KORVANE/KORVANE.IDX"), b.Text());
}

namespace {

// A directory index file as the tables lay it out: three files, the first with
// two lines, the second with none, the third with one empty line.
std::string ThreeFiles() {
    struct F {
        std::string name;
        uint32_t size, stamp;
        uint8_t attr;
        std::vector<std::string> lines;
    };
    const std::vector<F> files = {{"ARJ241.ARJ", 200000, 0x1D5AA6E0, 0x20, {"ARJ version 2.41", "Compresseur"}},
                                  {"DOOM.ZIP", 2345678, 0x1C4B0000, 0x21, {}},
                                  {"ZOO.LZH", 1, 0, 0x20, {""}}};
    Bytes b;
    Header(b, 3);
    uint32_t P = 16 + 30 * 3;
    std::vector<uint32_t> offsets;
    for (const F& f : files) {
        offsets.push_back(P);
        for (const auto& l : f.lines) P += 1 + static_cast<uint32_t>(l.size());
    }
    for (uint32_t r = 0; r < files.size(); ++r) {
        const F& f = files[r];
        b.U8(0).U8(0).U8(static_cast<uint8_t>(f.name.size()));
        for (size_t j = 1; j <= 12; ++j)
            b.U8(j <= f.name.size() ? static_cast<uint8_t>(f.name[j - 1] + 30 * r - j) : 0);
        b.U32(f.size).U32(f.stamp).U16(f.attr).U32(offsets[r]).U8(static_cast<uint8_t>(f.lines.size()));
    }
    for (const F& f : files)
        for (const auto& l : f.lines) {
            uint32_t at = static_cast<uint32_t>(b.Size());
            b.U8(static_cast<uint8_t>(l.size()));
            for (size_t j = 1; j <= l.size(); ++j) b.U8(static_cast<uint8_t>(l[j - 1] + at - j));
        }
    return b.Text();
}

}  // namespace

TEST_F(IndexFiles, DirectoryIndexIsReadRecordByRecordAndLineByLine) {
    Put("KORVANE/ID_1/ID_1.IDX", ThreeFiles());
    dos::File f = Open("C:\\KORVANE\\ID_1\\ID_1.IDX");
    IndexHeader h;
    ASSERT_EQ(ReadHeader(f, h), dos::kOk);
    EXPECT_TRUE(HasSignature(h));
    ASSERT_EQ(h.entryCount, 3);

    FileRecord r0, r1, r2;
    ASSERT_EQ(ReadFileRecord(f, 0, r0), dos::kOk);
    ASSERT_EQ(ReadFileRecord(f, 1, r1), dos::kOk);
    ASSERT_EQ(ReadFileRecord(f, 2, r2), dos::kOk);
    EXPECT_EQ(r0.name.View(), "ARJ241.ARJ");
    EXPECT_EQ(r1.name.View(), "DOOM.ZIP");
    EXPECT_EQ(r2.name.View(), "ZOO.LZH");
    EXPECT_EQ(r1.size, 2345678);
    EXPECT_EQ(r1.attributes, 0x21);
    // No lines: the offset is where the next file's lines begin.
    EXPECT_EQ(r1.lineCount, 0);
    EXPECT_EQ(r1.descriptionOffset, r2.descriptionOffset);

    uint32_t P = static_cast<uint32_t>(r0.descriptionOffset);
    std::string line;
    ASSERT_EQ(ReadDescriptionLine(f, P, line), dos::kOk);
    EXPECT_EQ(line, "ARJ version 2.41");
    ASSERT_EQ(ReadDescriptionLine(f, P, line), dos::kOk);
    EXPECT_EQ(line, "Compresseur");
    ASSERT_EQ(ReadDescriptionLine(f, P, line), dos::kOk);
    EXPECT_EQ(line, "");
    EXPECT_EQ(P, f.Size());
    EXPECT_NE(ReadDescriptionLine(f, P, line), dos::kOk);
    EXPECT_NE(ReadFileRecord(f, 5, r0), dos::kOk);   // past the end of the file
}

// The whole-file reader gives what the record-by-record reader gives, for
// lines laid out in record order and for lines laid out otherwise (the
// records' offsets swapped), and refuses a file whose parts do not fit.
TEST_F(IndexFiles, DirectoryImageReadsTheWholeFileAtOnce) {
    const std::vector<std::string> first = {"\xC9\xCD\xBB ARJ 2.41", "", std::string(255, 'x')};
    const std::vector<std::string> second = {"Compresseur \"libre\""};
    std::string inOrder = DirectoryIndex({{"ARJ241.ARJ", 1, 0, 0, 0x20, first}, {"ZOO.LZH", 2, 0, 0, 0x20, second},
                                          {"ZZ.ZIP", 3, 0, 0, 0x20, {}}});
    std::string swapped = inOrder;
    swapped.replace(16 + 25, 4, inOrder, 16 + 30 + 25, 4);
    swapped.replace(16 + 30 + 25, 4, inOrder, 16 + 25, 4);
    std::swap(swapped[16 + 29], swapped[16 + 30 + 29]);
    for (const auto& [bytes, lines0, lines1] :
         {std::tuple{inOrder, first, second}, std::tuple{swapped, second, first}}) {
        Put("KORVANE/ID_1/ID_1.IDX", bytes);
        dos::File f = Open("C:\\KORVANE\\ID_1\\ID_1.IDX");
        DirectoryImage image;
        ASSERT_EQ(image.Load(f), dos::kOk);
        ASSERT_EQ(image.Files().size(), 3u);
        EXPECT_EQ(image.Files()[1].name.View(), "ZOO.LZH");
        EXPECT_EQ(std::vector<std::string>(image.Lines(0).begin(), image.Lines(0).end()), lines0);
        EXPECT_EQ(std::vector<std::string>(image.Lines(1).begin(), image.Lines(1).end()), lines1);
        EXPECT_TRUE(image.Lines(2).empty());
    }

    std::string badSignature = inOrder, cut = inOrder.substr(0, inOrder.size() - 1), shortRecords = inOrder.substr(0, 80);
    badSignature[9] = '1';
    for (const std::string& bytes : {badSignature, cut, shortRecords, std::string("KORV")}) {
        Put("KORVANE/ID_1/ID_1.IDX", bytes);
        dos::File f = Open("C:\\KORVANE\\ID_1\\ID_1.IDX");
        DirectoryImage image;
        EXPECT_EQ(image.Load(f), kErrDamaged) << bytes.size();
        EXPECT_TRUE(image.Files().empty());
    }
}

TEST_F(IndexFiles, WriterProducesTheLayoutOfTheTables) {
    // The work file holds the lines unsorted and plain: the third file's first.
    Bytes work;
    work.U8(0);
    work.U8(16).Raw("ARJ version 2.41").U8(11).Raw("Compresseur");
    work.U8(5).Raw("stale");   // lines of a name listed twice, never used
    Put("KORVANE/KORVAN2.$$$", work.Text());

    std::vector<FileRecord> files(3);
    files[0].name = "ARJ241.ARJ";
    files[0].size = 200000;
    files[0].dateTime = 0x1D5AA6E0;
    files[0].attributes = 0x20;
    files[0].descriptionOffset = 1;
    files[0].lineCount = 2;
    files[1].name = "DOOM.ZIP";
    files[1].size = 2345678;
    files[1].dateTime = 0x1C4B0000;
    files[1].attributes = 0x21;
    files[1].descriptionOffset = 31;
    files[2].name = "ZOO.LZH";
    files[2].size = 1;
    files[2].attributes = 0x20;
    files[2].descriptionOffset = 0;
    files[2].lineCount = 1;

    dos::File out, in = Open("C:\\KORVANE\\KORVAN2.$$$");
    ASSERT_EQ(dos::MakeDirectory("C:\\KORVANE\\ID_1"), dos::kOk);
    ASSERT_EQ(out.Create("C:\\KORVANE\\ID_1\\ID_1.IDX"), dos::kOk);
    std::vector<size_t> progress;
    ASSERT_EQ(WriteDirectoryIndex(out, files, in, [&](size_t n) { progress.push_back(n); }), dos::kOk);
    EXPECT_EQ(out.Close(), dos::kOk);

    EXPECT_EQ(Get("KORVANE/ID_1/ID_1.IDX"), ThreeFiles());
    EXPECT_EQ(progress, (std::vector<size_t>{1, 2, 3}));
    EXPECT_EQ(files[1].descriptionOffset, 16 + 90 + 17 + 12);
}

TEST_F(IndexFiles, WriterKeepsTheLinesAWorkFileCouldGive) {
    Bytes work;
    work.U8(3).Raw("UNE").U8(40).Raw("coupe");   // the second line runs past the end
    Put("KORVANE/KORVAN2.$$$", work.Text());
    std::vector<FileRecord> files(1);
    files[0].name = "A.ZIP";
    files[0].lineCount = 2;
    dos::File out, in = Open("C:\\KORVANE\\KORVAN2.$$$");
    ASSERT_EQ(out.Create("C:\\KORVANE\\A.IDX"), dos::kOk);
    ASSERT_EQ(WriteDirectoryIndex(out, files, in), dos::kOk);
    EXPECT_EQ(out.Close(), dos::kOk);

    dos::File f = Open("C:\\KORVANE\\A.IDX");
    FileRecord r;
    ASSERT_EQ(ReadFileRecord(f, 0, r), dos::kOk);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_EQ(f.Size(), 16u + 30u + 4u);
}

TEST_F(IndexFiles, DirectoryWithoutFilesHoldsOnlyTheHeader) {
    Put("KORVANE/KORVAN2.$$$", "");
    dos::File out, in = Open("C:\\KORVANE\\KORVAN2.$$$");
    ASSERT_EQ(out.Create("C:\\KORVANE\\EMPTY.IDX"), dos::kOk);
    ASSERT_EQ(WriteDirectoryIndex(out, {}, in), dos::kOk);
    EXPECT_EQ(out.Close(), dos::kOk);
    Bytes header;
    Header(header, 0);
    EXPECT_EQ(Get("KORVANE/EMPTY.IDX"), header.Text());
}

TEST_F(IndexFiles, BrowserWriteBackTouchesOnlyFlagAndMarkBytes) {
    const std::string before = ThreeFiles();
    Put("KORVANE/ID_1.IDX", before);
    dos::File f = Open("C:\\KORVANE\\ID_1.IDX");
    ASSERT_EQ(WriteOperationFlag(f, 2, 1), dos::kOk);
    ASSERT_EQ(WriteMark(f, 1, 1), dos::kOk);
    EXPECT_EQ(f.Close(), dos::kOk);
    std::string expected = before;
    expected[16 + 60] = 1;
    expected[16 + 30 + 1] = 1;
    EXPECT_EQ(Get("KORVANE/ID_1.IDX"), expected);
}

TEST_F(IndexFiles, FolderAndIndexNames) {
    EXPECT_EQ(DiskIndexPath("C:\\KORVANE"), "C:\\KORVANE\\KORVANE.IDX");
    EXPECT_EQ(DirectoryIndexPath("C:\\KORVANE", "ID_2", "ID_7"), "C:\\KORVANE\\ID_2\\ID_7.IDX");

    drives.MakeFile('C', "KORVANE/ID_1/ID_1.IDX");
    drives.MakeFile('C', "KORVANE/ID_1/ID_2.IDX");
    drives.MakeFile('C', "KORVANE/ID_1/ID_4.IDX");
    EXPECT_EQ(ChooseIndexName("C:\\KORVANE\\ID_1"), "ID_3");

    // ID_1 exists as a folder; ID_2 belongs to a disk whose folder was lost.
    Put("KORVANE/KORVANE.IDX", TwoDisks());
    dos::File f = Open(idx);
    const std::vector<std::string> used = DiskFolderNames(f);
    EXPECT_EQ(used, (std::vector<std::string>{"ID_1", "ID_2"}));
    EXPECT_EQ(ChooseDiskFolder("C:\\KORVANE", used), "ID_3");
}

TEST_F(IndexFiles, DiskFolderIsCreatedEmptyOverAnOldOne) {
    drives.MakeFile('C', "KORVANE/ID_5/ID_1.IDX", "old");
    drives.MakeFile('C', "KORVANE/ID_5/SUB/DEEP.TXT", "old");
    drives.MakeFile('C', "KORVANE/ID_5/LOCKED.IDX", "old");
    ASSERT_EQ(dos::SetAttributes("C:\\KORVANE\\ID_5\\LOCKED.IDX", dos::kAttrReadOnly | dos::kAttrHidden), dos::kOk);

    ASSERT_EQ(CreateDiskFolder("C:\\KORVANE\\ID_5"), dos::kOk);
    EXPECT_TRUE(drives.Exists('C', "KORVANE/ID_5"));
    EXPECT_FALSE(drives.Exists('C', "KORVANE/ID_5/ID_1.IDX"));
    EXPECT_FALSE(drives.Exists('C', "KORVANE/ID_5/SUB"));
    EXPECT_FALSE(drives.Exists('C', "KORVANE/ID_5/LOCKED.IDX"));

    ASSERT_EQ(CreateDiskFolder("C:\\KORVANE\\ID_6"), dos::kOk);
    EXPECT_TRUE(drives.Exists('C', "KORVANE/ID_6"));
}

// The record layouts against bytes laid out by hand from the format tables.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/records.h"

using namespace catalogue;

namespace {

// Writes a counted string of capacity n at offset `at`: length byte, text, zeros.
template <size_t Size>
void PutText(std::array<uint8_t, Size>& b, size_t at, std::string_view s) {
    // The trailing zeros come from the caller's zeroed array. Nothing here limits s to the field's
    // capacity, so the caller must: one character too many would land on the next field's length
    // byte.
    b[at] = static_cast<uint8_t>(s.size());
    for (size_t i = 0; i < s.size(); ++i) b[at + 1 + i] = static_cast<uint8_t>(s[i]);
}

template <size_t Size>
void PutLe(std::array<uint8_t, Size>& b, size_t at, uint32_t v, int bytes) {
    // Low byte first: 0x1234 over 2 bytes goes in as 34h, then 12h.
    for (int k = 0; k < bytes; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

}  // namespace

TEST(Records, HeaderFieldsAtTheirOffsets) {
    std::array<uint8_t, 16> b{};
    // Eleven bytes: 0Ah, the nine characters KORVANE02, then 1Ah. The first escape ends at K,
    // which is no hex digit, and the loop leaves out the literal's closing zero.
    const char sig[] = "\x0AKORVANE02\x1A";
    for (int i = 0; i < 11; ++i) b[i] = static_cast<uint8_t>(sig[i]);
    PutLe(b, 11, 0x1234, 2);
    PutLe(b, 13, 0x0207, 2);
    b[15] = 17;

    IndexHeader h = DecodeHeader(b);
    EXPECT_TRUE(HasSignature(h));
    EXPECT_EQ(h.entryCount, 0x1234);
    EXPECT_EQ(h.currentEntry, 0x0207);
    EXPECT_EQ(h.row, 17);
    EXPECT_EQ(Encode(h), b);

    b[10] = 0;   // all 11 bytes count, the final 1Ah too
    EXPECT_FALSE(HasSignature(DecodeHeader(b)));
    EXPECT_EQ(Encode(IndexHeader{})[11], 0);   // a new file: no entries, entry 1, row 1
    EXPECT_EQ(Encode(IndexHeader{})[13], 1);
    EXPECT_EQ(Encode(IndexHeader{})[15], 1);
}

TEST(Records, DiskRecordFieldsAtTheirOffsets) {
    // The counted strings take 31 + 12 + 9 + 9 bytes and the numbers 4 + 2 + 2 + 1, together 70.
    std::array<uint8_t, 70> b{};
    PutText(b, 0, "COLLECTION SHAREWARE VOLUME 12");   // 30 characters: the field is full
    PutText(b, 31, "SHARE_CD_12");
    PutText(b, 43, "ID_3");
    PutText(b, 52, "28/10/94");
    // 70000 does not fit 16 bits: a total read from two bytes only would come back as 4464.
    PutLe(b, 61, 70000, 4);
    PutLe(b, 65, 42, 2);
    PutLe(b, 67, 40, 2);
    b[69] = 9;

    DiskRecord d = DecodeDiskRecord(b);
    EXPECT_EQ(d.title.View(), "COLLECTION SHAREWARE VOLUME 12");
    EXPECT_EQ(d.label.View(), "SHARE_CD_12");
    EXPECT_EQ(d.folder.View(), "ID_3");
    EXPECT_EQ(d.date.View(), "28/10/94");
    EXPECT_EQ(d.totalFiles, 70000);
    EXPECT_EQ(d.dirCount, 42);
    EXPECT_EQ(d.currentEntry, 40);
    EXPECT_EQ(d.row, 9);
    EXPECT_EQ(Encode(d), b);

    // The title encoded alone must match the start of the record, so writing it at offset 0
    // changes nothing else in the block.
    auto title = EncodeTitle(d.title);
    EXPECT_TRUE(std::equal(title.begin(), title.end(), b.begin()));
}

TEST(Records, DirRecordFieldsAtTheirOffsets) {
    std::array<uint8_t, 126> b{};
    PutText(b, 0, "GAMES");
    PutText(b, 9, "JEUX DE PLATEAU");
    PutText(b, 35, "ID_12");
    // The count is signed, so FFFEh must come back as -2 and not as 65534.
    PutLe(b, 44, 0xFFFE, 2);
    PutText(b, 46, "D:\\FILES\\GAMES");

    DirRecord d = DecodeDirRecord(b);
    EXPECT_EQ(d.name.View(), "GAMES");
    EXPECT_EQ(d.comment.View(), "JEUX DE PLATEAU");
    EXPECT_EQ(d.indexName.View(), "ID_12");
    EXPECT_EQ(d.fileCount, -2);
    EXPECT_EQ(d.path.View(), "D:\\FILES\\GAMES");
    EXPECT_EQ(Encode(d), b);

    auto comment = EncodeComment(d.comment);
    EXPECT_TRUE(std::equal(comment.begin(), comment.end(), b.begin() + 9));
}

TEST(Records, RootDirectoryHasAnEmptyName) {
    std::array<uint8_t, 126> b{};
    PutText(b, 35, "ID_1");
    PutText(b, 46, "D:");
    DirRecord d = DecodeDirRecord(b);
    EXPECT_TRUE(d.name.Empty());
    EXPECT_EQ(d.path.View(), "D:");
    EXPECT_EQ(Encode(d), b);
}

TEST(Records, FileRecordFieldsAtTheirOffsets) {
    std::array<uint8_t, 30> b{};
    b[0] = 2;
    b[1] = 1;
    b[2] = 7;   // "DOOM.ZI" as record 0: byte j shifted by -j
    const std::string plain = "DOOM.ZI";
    // D (44h) is stored as 43h and the seventh character, I (49h), as 42h. The five unused name
    // bytes stay zero, so the encoder must not shift the padding.
    for (size_t j = 1; j <= plain.size(); ++j) b[2 + j] = static_cast<uint8_t>(plain[j - 1] - j);
    PutLe(b, 15, 2'345'678, 4);
    PutLe(b, 19, 0x1D5A'A6E0, 4);
    PutLe(b, 23, 0x21, 2);
    PutLe(b, 25, 1234, 4);
    b[29] = 10;

    FileRecord f = DecodeFileRecord(b, 0);
    EXPECT_EQ(f.operation, 2);
    EXPECT_EQ(f.mark, 1);
    EXPECT_EQ(f.name.View(), "DOOM.ZI");
    EXPECT_EQ(f.size, 2'345'678);
    EXPECT_EQ(f.dateTime, 0x1D5A'A6E0);
    EXPECT_EQ(f.attributes, 0x21);
    EXPECT_EQ(f.descriptionOffset, 1234);
    EXPECT_EQ(f.lineCount, 10);
    EXPECT_EQ(Encode(f, 0), b);
}

TEST(Records, NameOfRecordNineShiftsByFourteenMinusJ) {
    const std::string plain = "ABCDEFGH.ZIP";
    FileRecord f;
    f.name = plain;
    auto b = Encode(f, 9);
    EXPECT_EQ(b[2], 12);   // the length byte stays plain
    // A moves up by 13 to N, and the twelfth character, P, by 2 to R.
    for (size_t j = 1; j <= 12; ++j)
        EXPECT_EQ(b[2 + j], static_cast<uint8_t>(plain[j - 1] + 14 - static_cast<int>(j))) << "j=" << j;
    // Decoding needs the number used for encoding. A record that changes position has to be
    // decoded under its old number and encoded under the new one.
    EXPECT_EQ(DecodeFileRecord(b, 9).name.View(), plain);
    EXPECT_NE(DecodeFileRecord(b, 10).name.View(), plain);   // the shift belongs to the position
}

TEST(Records, LineAtOffset300ShiftsByFortyFourMinusJ) {
    // The literal is split because f is a hex digit and would otherwise be read as part of the
    // escape.
    const std::string plain = "Jeu de r\x82" "flexion";   // bytes above 127 wrap as well
    std::string line = plain;
    ScrambleLine(line, 300);
    // The casts compare bytes whether or not char is signed: J (4Ah) becomes 75h, and the ninth
    // byte, 82h, becomes A5h.
    for (size_t j = 1; j <= plain.size(); ++j)
        EXPECT_EQ(static_cast<uint8_t>(line[j - 1]), static_cast<uint8_t>(plain[j - 1] + 44 - static_cast<int>(j)));
    UnscrambleLine(line, 300);
    EXPECT_EQ(line, plain);

    std::string empty;
    ScrambleLine(empty, 300);
    EXPECT_TRUE(empty.empty());
}

TEST(Records, DamagedLengthsShowOnlyTheField) {
    std::array<uint8_t, 70> disk{};
    // Taken as it stands, a length of 200 would make the title run on through the label and past
    // the end of the record.
    disk[0] = 200;   // title length above its capacity of 30
    for (int i = 1; i <= 30; ++i) disk[i] = 'X';
    disk[31] = 255;
    DiskRecord d = DecodeDiskRecord(disk);
    EXPECT_EQ(d.title.View(), std::string(30, 'X'));
    EXPECT_EQ(d.label.length, 11);

    std::array<uint8_t, 30> file{};
    file[2] = 255;
    EXPECT_EQ(DecodeFileRecord(file, 3).name.length, 12);
}

TEST(Records, TextIsCutToTheCapacity) {
    DiskRecord d;
    d.title = std::string(40, 'T');
    EXPECT_EQ(d.title.length, 30);
    EXPECT_EQ(Encode(d)[0], 30);
    EXPECT_EQ(Encode(d)[31], 0);   // the label's length byte is untouched
}

TEST(Records, DiskBlocksFollowTheirDirectories) {
    DiskRecord none, three;
    three.dirCount = 3;
    EXPECT_EQ(NextDiskOffset(16, none), 16u + 70u);   // directory count 0: the next disk follows at once
    EXPECT_EQ(NextDiskOffset(86, three), 86u + 70u + 3u * 126u);
    // Directories are numbered from 1, so number 2 skips one record of 126 bytes. File records are
    // numbered from 0, so number 9 skips nine of 30 bytes.
    EXPECT_EQ(DirRecordOffset(86, 2), 86u + 70u + 126u);
    EXPECT_EQ(FileRecordOffset(9), 16u + 270u);

    DiskRecord damaged;
    // A negative count is taken as 0. Used as it is, it would give 16 + 70 - 630, a position
    // before the start of the file.
    damaged.dirCount = -5;
    EXPECT_EQ(NextDiskOffset(16, damaged), 86u);   // never walks backwards
}

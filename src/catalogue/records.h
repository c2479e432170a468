#pragma once
// The records of KORVANE.IDX and of the directory index files, with their
// byte layout: every integer little-endian at a fixed offset, every string a
// length byte followed by its capacity in bytes. Encoding and decoding work on
// byte arrays of the record's size, so they need no file and no screen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace catalogue {

constexpr size_t kHeaderSize = 16;
constexpr size_t kDiskRecordSize = 70;
constexpr size_t kDirRecordSize = 126;
constexpr size_t kFileRecordSize = 30;

// Where the fields that are rewritten alone lie inside their record.
constexpr size_t kTitleOffset = 0, kTitleBytes = 31;         // DiskRecord
constexpr size_t kDirListOffset = 67, kDirListBytes = 3;     // DiskRecord: its directory list's entry and row
constexpr size_t kCommentOffset = 9, kCommentBytes = 26;     // DirRecord
constexpr size_t kOperationOffset = 0, kMarkOffset = 1;      // FileRecord
constexpr size_t kLinesOffset = 25;                          // FileRecord: the description offset, then the line count

// A string field of capacity N: a length byte and N bytes, of which only the
// first `length` count. A length byte above N read from a damaged file is
// taken as N, so nothing past the field is ever shown.
template <size_t N>
struct CountedString {
    uint8_t length = 0;
    std::array<char, N> text{};

    static constexpr size_t kCapacity = N;

    CountedString() = default;
    explicit CountedString(std::string_view s) { Assign(s); }
    CountedString& operator=(std::string_view s) {
        Assign(s);
        return *this;
    }
    void Assign(std::string_view s) {
        length = static_cast<uint8_t>(s.size() < N ? s.size() : N);
        text.fill(0);
        for (size_t i = 0; i < length; ++i) text[i] = s[i];
    }
    std::string_view View() const { return {text.data(), length}; }
    std::string Str() const { return std::string(View()); }
    bool Empty() const { return length == 0; }
    friend bool operator==(const CountedString& a, const CountedString& b) { return a.View() == b.View(); }
};

// The first 11 bytes of every index file.
constexpr std::array<uint8_t, 11> kSignature = {10, 'K', 'O', 'R', 'V', 'A', 'N', 'E', '0', '2', 0x1A};

struct IndexHeader {
    std::array<uint8_t, 11> signature = kSignature;
    uint16_t entryCount = 0;     // disks in KORVANE.IDX, FileRecords in a directory index
    uint16_t currentEntry = 1;   // 1-based entry selected when the list was last left
    uint8_t row = 1;             // 1-based window line it stood on
};

struct DiskRecord {
    CountedString<30> title;
    CountedString<11> label;
    CountedString<8> folder;     // "ID_" + n, in the program directory
    CountedString<8> date;       // DD/MM/YY
    int32_t totalFiles = 0;
    int16_t dirCount = 0;        // DirRecords that follow this record
    uint16_t currentEntry = 1;   // position of the directory list of this disk
    uint8_t row = 1;
};

struct DirRecord {
    CountedString<8> name;       // last path component without extension; empty for a root
    CountedString<25> comment;
    CountedString<8> indexName;  // "ID_" + m; the file is that name + ".IDX" in the disk folder
    int16_t fileCount = 0;
    CountedString<79> path;      // D:\FILES\GAMES, or D: for a root
};

struct FileRecord {
    uint8_t operation = 0;       // 0 nothing done, 1 unpacked, 2 copied
    uint8_t mark = 0;
    CountedString<12> name;      // plain in memory; scrambled in the file
    int32_t size = 0;
    int32_t dateTime = 0;        // packed DOS time in the low word, date in the high word
    uint16_t attributes = 0;
    int32_t descriptionOffset = 0;
    uint8_t lineCount = 0;
};

bool HasSignature(const IndexHeader& header);

std::array<uint8_t, kHeaderSize> Encode(const IndexHeader& header);
std::array<uint8_t, kDiskRecordSize> Encode(const DiskRecord& disk);
std::array<uint8_t, kDirRecordSize> Encode(const DirRecord& dir);
// The name is scrambled for record number r (0-based, in file order).
std::array<uint8_t, kFileRecordSize> Encode(const FileRecord& file, uint32_t r);

IndexHeader DecodeHeader(const std::array<uint8_t, kHeaderSize>& bytes);
DiskRecord DecodeDiskRecord(const std::array<uint8_t, kDiskRecordSize>& bytes);
DirRecord DecodeDirRecord(const std::array<uint8_t, kDirRecordSize>& bytes);
FileRecord DecodeFileRecord(const std::array<uint8_t, kFileRecordSize>& bytes, uint32_t r);

// The bytes written when only the title or the comment changes.
std::array<uint8_t, kTitleBytes> EncodeTitle(const CountedString<30>& title);
std::array<uint8_t, kCommentBytes> EncodeComment(const CountedString<25>& comment);
std::array<uint8_t, kDirListBytes> EncodeDirListPosition(uint16_t currentEntry, uint8_t row);

// The position-dependent shifts. Names shift by 30 × r − j, description lines
// by P − j, where j is the 1-based character index, r the record number and P
// the offset of the line's length byte; only the low 8 bits of P count.
void ScrambleName(std::string& text, uint32_t r);
void UnscrambleName(std::string& text, uint32_t r);
void ScrambleLine(std::string& text, uint32_t offset);
void UnscrambleLine(std::string& text, uint32_t offset);
void UnscrambleLine(std::span<char> text, uint32_t offset);   // in place, where the line lies

// Where records lie.
constexpr uint32_t kFirstDiskOffset = kHeaderSize;
constexpr uint32_t DirRecordOffset(uint32_t diskPosition, uint32_t i) {   // i 1-based
    return diskPosition + kDiskRecordSize + kDirRecordSize * (i - 1);
}
constexpr uint32_t FileRecordOffset(uint32_t r) { return kHeaderSize + kFileRecordSize * r; }   // r 0-based
// The block after this disk's: a negative directory count from a damaged file
// counts as none, so walking the file never goes backwards.
uint64_t NextDiskOffset(uint64_t diskPosition, const DiskRecord& disk);

}  // namespace catalogue

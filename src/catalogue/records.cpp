#include "catalogue/records.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>

namespace catalogue {

namespace {

// Every field is stored at the offset where the one before it ends: integers
// little-endian, counted strings as their length byte and capacity.
void Put(std::span<uint8_t> out, size_t at, uint8_t v) { out[at] = v; }

void Put(std::span<uint8_t> out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put(std::span<uint8_t> out, size_t at, uint32_t v) {
    for (size_t k = 0; k < 4; ++k) out[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

void Put(std::span<uint8_t> out, size_t at, int16_t v) { Put(out, at, static_cast<uint16_t>(v)); }
void Put(std::span<uint8_t> out, size_t at, int32_t v) { Put(out, at, static_cast<uint32_t>(v)); }

template <size_t N>
void Put(std::span<uint8_t> out, size_t at, const std::array<uint8_t, N>& bytes) {
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

template <size_t N>
void Put(std::span<uint8_t> out, size_t at, const CountedString<N>& s) {
    out[at] = s.length;
    for (size_t i = 0; i < N; ++i) out[at + 1 + i] = i < s.length ? static_cast<uint8_t>(s.text[i]) : 0;
}

void Get(std::span<const uint8_t> in, size_t at, uint8_t& v) { v = in[at]; }
void Get(std::span<const uint8_t> in, size_t at, uint16_t& v) { v = static_cast<uint16_t>(in[at] | in[at + 1] << 8); }

void Get(std::span<const uint8_t> in, size_t at, uint32_t& v) {
    v = 0;
    for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(in[at + k]) << (8 * k);
}

void Get(std::span<const uint8_t> in, size_t at, int16_t& v) {
    uint16_t u = 0;
    Get(in, at, u);
    v = static_cast<int16_t>(u);
}

void Get(std::span<const uint8_t> in, size_t at, int32_t& v) {
    uint32_t u = 0;
    Get(in, at, u);
    v = static_cast<int32_t>(u);
}

template <size_t N>
void Get(std::span<const uint8_t> in, size_t at, std::array<uint8_t, N>& bytes) {
    std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(at), N, bytes.begin());
}

template <size_t N>
void Get(std::span<const uint8_t> in, size_t at, CountedString<N>& s) {
    s = CountedString<N>{};
    s.length = std::min<uint8_t>(in[at], N);
    for (size_t i = 0; i < s.length; ++i) s.text[i] = static_cast<char>(in[at + 1 + i]);
}

template <class T>
constexpr size_t kWidth = sizeof(T);
template <size_t N>
constexpr size_t kWidth<CountedString<N>> = N + 1;

template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
    using Type = T;
};
template <auto A, auto B>
constexpr bool SameMember() {
    if constexpr (std::is_same_v<decltype(A), decltype(B)>) return A == B;
    else return false;
}

template <auto Member>
constexpr size_t kFieldWidth = kWidth<typename MemberOf<decltype(Member)>::Type>;

// A record's layout: its fields in file order, one after the other. The same
// list encodes and decodes, so the two cannot disagree on an offset.
template <class Record, auto... Members>
struct Layout {
    static constexpr size_t kSize = (kFieldWidth<Members> + ...);

    static std::array<uint8_t, kSize> Encode(const Record& r) {
        std::array<uint8_t, kSize> out{};
        size_t at = 0;
        ((Put(out, at, r.*Members), at += kFieldWidth<Members>), ...);
        return out;
    }
    static Record Decode(const std::array<uint8_t, kSize>& in) {
        Record r;
        size_t at = 0;
        ((Get(in, at, r.*Members), at += kFieldWidth<Members>), ...);
        return r;
    }
    template <auto Field>
    static constexpr size_t OffsetOf() {
        size_t at = 0;
        bool found = false;
        ((found = found || SameMember<Members, Field>(), at += found ? 0 : kFieldWidth<Members>), ...);
        return at;
    }
};

using HeaderLayout = Layout<IndexHeader, &IndexHeader::signature, &IndexHeader::entryCount,
                            &IndexHeader::currentEntry, &IndexHeader::row>;
using DiskLayout = Layout<DiskRecord, &DiskRecord::title, &DiskRecord::label, &DiskRecord::folder, &DiskRecord::date,
                          &DiskRecord::totalFiles, &DiskRecord::dirCount, &DiskRecord::currentEntry, &DiskRecord::row>;
using DirLayout = Layout<DirRecord, &DirRecord::name, &DirRecord::comment, &DirRecord::indexName,
                         &DirRecord::fileCount, &DirRecord::path>;
using FileLayout = Layout<FileRecord, &FileRecord::operation, &FileRecord::mark, &FileRecord::name, &FileRecord::size,
                          &FileRecord::dateTime, &FileRecord::attributes, &FileRecord::descriptionOffset,
                          &FileRecord::lineCount>;

static_assert(FileLayout::OffsetOf<&FileRecord::descriptionOffset>() == kLinesOffset &&
              FileLayout::OffsetOf<&FileRecord::lineCount>() == kLinesOffset + 4);
static_assert(HeaderLayout::kSize == kHeaderSize && DiskLayout::kSize == kDiskRecordSize &&
              DirLayout::kSize == kDirRecordSize && FileLayout::kSize == kFileRecordSize);
static_assert(DiskLayout::OffsetOf<&DiskRecord::title>() == kTitleOffset &&
              DiskLayout::OffsetOf<&DiskRecord::currentEntry>() == kDirListOffset &&
              DirLayout::OffsetOf<&DirRecord::comment>() == kCommentOffset &&
              FileLayout::OffsetOf<&FileRecord::operation>() == kOperationOffset &&
              FileLayout::OffsetOf<&FileRecord::mark>() == kMarkOffset);

// stored = plain + shift - j for j = 1..length, all modulo 256. Sixteen bytes
// at a time where the compiler has vector types: the export unscrambles
// every line of a catalogue.
void Shift(std::span<char> text, uint32_t shift, int direction) {
    auto* p = reinterpret_cast<uint8_t*>(text.data());
    const size_t n = text.size();
    size_t j = 1;
#if defined(__GNUC__)
    typedef uint8_t Lanes __attribute__((vector_size(16)));
    Lanes delta;
    for (int k = 0; k < 16; ++k) delta[k] = static_cast<uint8_t>(shift - static_cast<uint32_t>(k + 1));
    const Lanes step = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
    for (; j + 15 <= n; j += 16) {
        Lanes v;
        std::memcpy(&v, p + j - 1, sizeof v);
        v = direction > 0 ? v + delta : v - delta;
        std::memcpy(p + j - 1, &v, sizeof v);
        delta -= step;
    }
#endif
    for (; j <= n; ++j) {
        uint32_t delta1 = shift - static_cast<uint32_t>(j);
        uint8_t& c = p[j - 1];
        c = static_cast<uint8_t>(direction > 0 ? c + delta1 : c - delta1);
    }
}

}  // namespace

bool HasSignature(const IndexHeader& header) { return header.signature == kSignature; }

std::array<uint8_t, kHeaderSize> Encode(const IndexHeader& header) { return HeaderLayout::Encode(header); }
IndexHeader DecodeHeader(const std::array<uint8_t, kHeaderSize>& in) { return HeaderLayout::Decode(in); }

std::array<uint8_t, kDiskRecordSize> Encode(const DiskRecord& disk) { return DiskLayout::Encode(disk); }
DiskRecord DecodeDiskRecord(const std::array<uint8_t, kDiskRecordSize>& in) { return DiskLayout::Decode(in); }

std::array<uint8_t, kDirRecordSize> Encode(const DirRecord& dir) { return DirLayout::Encode(dir); }
DirRecord DecodeDirRecord(const std::array<uint8_t, kDirRecordSize>& in) { return DirLayout::Decode(in); }

std::array<uint8_t, kFileRecordSize> Encode(const FileRecord& file, uint32_t r) {
    FileRecord stored = file;
    std::string name = file.name.Str();
    ScrambleName(name, r);
    stored.name = name;
    return FileLayout::Encode(stored);
}

FileRecord DecodeFileRecord(const std::array<uint8_t, kFileRecordSize>& in, uint32_t r) {
    FileRecord file = FileLayout::Decode(in);
    std::string name = file.name.Str();
    UnscrambleName(name, r);
    file.name = name;
    return file;
}

std::array<uint8_t, kTitleBytes> EncodeTitle(const CountedString<30>& title) {
    std::array<uint8_t, kTitleBytes> out{};
    Put(out, 0, title);
    return out;
}

std::array<uint8_t, kCommentBytes> EncodeComment(const CountedString<25>& comment) {
    std::array<uint8_t, kCommentBytes> out{};
    Put(out, 0, comment);
    return out;
}

std::array<uint8_t, kDirListBytes> EncodeDirListPosition(uint16_t currentEntry, uint8_t row) {
    std::array<uint8_t, kDirListBytes> out{};
    Put(out, 0, currentEntry);
    Put(out, 2, row);
    return out;
}

void ScrambleName(std::string& text, uint32_t r) { Shift(text, 30 * r, +1); }
void UnscrambleName(std::string& text, uint32_t r) { Shift(text, 30 * r, -1); }
void ScrambleLine(std::string& text, uint32_t offset) { Shift(text, offset, +1); }
void UnscrambleLine(std::string& text, uint32_t offset) { Shift(text, offset, -1); }
void UnscrambleLine(std::span<char> text, uint32_t offset) { Shift(text, offset, -1); }

uint64_t NextDiskOffset(uint64_t diskPosition, const DiskRecord& disk) {
    uint64_t dirs = disk.dirCount > 0 ? static_cast<uint64_t>(disk.dirCount) : 0;
    return diskPosition + kDiskRecordSize + kDirRecordSize * dirs;
}

}  // namespace catalogue

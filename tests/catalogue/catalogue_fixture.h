#pragma once
// Index files laid out byte by byte from the format tables, field after field,
// for the tests of the catalogue store and of the lists that read it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue_fixture {

class Bytes {
public:
    Bytes& U8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    Bytes& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // A string field of capacity n: length byte, text, filler up to n.
    Bytes& Str(size_t capacity, std::string_view text, uint8_t filler = 0) {
        U8(static_cast<uint8_t>(text.size()));
        for (size_t i = 0; i < capacity; ++i) U8(i < text.size() ? static_cast<uint8_t>(text[i]) : filler);
        return *this;
    }
    Bytes& Raw(std::string_view s) {
        for (char c : s) U8(static_cast<uint8_t>(c));
        return *this;
    }
    size_t Size() const { return data.size(); }
    std::string Text() const { return std::string(data.begin(), data.end()); }

    std::vector<uint8_t> data;
};

inline Bytes& Header(Bytes& b, uint16_t count, uint16_t current = 1, uint8_t row = 1) {
    return b.U8(10).Raw("KORVANE02").U8(0x1A).U16(count).U16(current).U8(row);
}

struct Disk {
    std::string title, label, folder, date;
    uint32_t total = 0;
    int16_t dirs = 0;
    uint16_t current = 1;
    uint8_t row = 1;
};

inline Bytes& DiskBytes(Bytes& b, const Disk& d) {
    return b.Str(30, d.title).Str(11, d.label).Str(8, d.folder).Str(8, d.date).U32(d.total)
        .U16(static_cast<uint16_t>(d.dirs)).U16(d.current).U8(d.row);
}

struct Dir {
    std::string name, comment, index;
    int16_t files = 0;
    std::string path;
};

inline Bytes& DirBytes(Bytes& b, const Dir& d) {
    return b.Str(8, d.name).Str(25, d.comment).Str(8, d.index).U16(static_cast<uint16_t>(d.files)).Str(79, d.path);
}

// A whole KORVANE.IDX: the header, then each disk followed by its directories.
inline std::string DiskIndex(const std::vector<std::pair<Disk, std::vector<Dir>>>& disks, uint16_t current = 1,
                             uint8_t row = 1) {
    Bytes b;
    Header(b, static_cast<uint16_t>(disks.size()), current, row);
    for (const auto& [disk, dirs] : disks) {
        Disk d = disk;
        d.dirs = static_cast<int16_t>(dirs.size());
        DiskBytes(b, d);
        for (const Dir& dir : dirs) DirBytes(b, dir);
    }
    return b.Text();
}

// One file of a directory index file, with its description lines.
struct IndexedFile {
    std::string name;
    uint32_t size = 0;
    uint16_t date = 0, time = 0;
    uint8_t attributes = 0x20;
    std::vector<std::string> lines;
    uint8_t operation = 0, mark = 0;
};

// A whole directory index file: header, records with their names shifted by
// 30 × r − j, then the lines, each shifted by P − j.
inline std::string DirectoryIndex(const std::vector<IndexedFile>& files, uint16_t current = 1, uint8_t row = 1) {
    Bytes b;
    Header(b, static_cast<uint16_t>(files.size()), current, row);
    uint32_t P = 16 + 30 * static_cast<uint32_t>(files.size());
    Bytes area;
    for (size_t r = 0; r < files.size(); ++r) {
        const IndexedFile& f = files[r];
        std::string name = f.name;
        for (size_t j = 1; j <= name.size(); ++j) name[j - 1] = static_cast<char>(name[j - 1] + 30 * r - j);
        b.U8(f.operation).U8(f.mark).Str(12, name).U32(f.size).U16(f.time).U16(f.date).U16(f.attributes);
        b.U32(P).U8(static_cast<uint8_t>(f.lines.size()));
        for (const std::string& line : f.lines) {
            area.U8(static_cast<uint8_t>(line.size()));
            for (size_t j = 1; j <= line.size(); ++j) area.U8(static_cast<uint8_t>(line[j - 1] + P - j));
            P += 1 + static_cast<uint32_t>(line.size());
        }
    }
    return b.Text() + area.Text();
}

}  // namespace catalogue_fixture

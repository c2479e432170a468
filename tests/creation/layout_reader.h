#pragma once
// An independent reader of the catalogue's files, written from their byte
// layout alone (no code of the program's own store), for the creation tests:
// KORVANE.IDX into disks and directories, a directory index file into names,
// sizes and description lines, every name and line unscrambled here.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace layout {

inline std::string Slurp(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Reader {
    const std::string& b;
    bool ok = true;
    unsigned U8(size_t at) {
        if (at >= b.size()) {
            ok = false;
            return 0;
        }
        return static_cast<uint8_t>(b[at]);
    }
    unsigned U16(size_t at) { return U8(at) | U8(at + 1) << 8; }
    uint32_t U32(size_t at) { return U16(at) | uint32_t{U16(at + 2)} << 16; }
    std::string Str(size_t at, size_t capacity) {
        size_t n = U8(at);
        if (n > capacity || at + 1 + capacity > b.size()) {
            ok = false;
            return {};
        }
        return b.substr(at + 1, n);
    }
};

struct Dir {
    std::string name, comment, index, path;
    int files = 0;
};
struct Disk {
    std::string title, label, folder, date;
    int32_t total = 0;
    int dirCount = 0;
    std::vector<Dir> dirs;
};
struct Catalogue {
    bool ok = false;   // signature right, every counted record inside the file
    unsigned count = 0;
    std::vector<Disk> disks;
};

inline bool SignatureAt0(const std::string& b) { return b.size() >= 11 && b.compare(0, 11, "\x0AKORVANE02\x1A") == 0; }

inline Catalogue ReadIndex(const std::string& bytes) {
    Catalogue c;
    Reader r{bytes};
    if (!SignatureAt0(bytes) || bytes.size() < 16) return c;
    c.count = r.U16(11);
    size_t at = 16;
    for (unsigned k = 0; k < c.count; ++k) {
        Disk d;
        d.title = r.Str(at, 30);
        d.label = r.Str(at + 31, 11);
        d.folder = r.Str(at + 43, 8);
        d.date = r.Str(at + 52, 8);
        d.total = static_cast<int32_t>(r.U32(at + 61));
        d.dirCount = static_cast<int16_t>(r.U16(at + 65));
        if (at + 70 > bytes.size() || d.dirCount < 0) return c;
        at += 70;
        for (int i = 0; i < d.dirCount; ++i, at += 126) {
            Dir dir;
            dir.name = r.Str(at, 8);
            dir.comment = r.Str(at + 9, 25);
            dir.index = r.Str(at + 35, 8);
            dir.files = static_cast<int16_t>(r.U16(at + 44));
            dir.path = r.Str(at + 46, 79);
            d.dirs.push_back(dir);
        }
        if (!r.ok) return c;
        c.disks.push_back(d);
    }
    c.ok = r.ok;
    return c;
}

struct File {
    std::string name;
    uint32_t size = 0, dateTime = 0;
    unsigned attributes = 0;
    std::vector<std::string> lines;
};
struct DirectoryIndex {
    bool ok = false;
    std::vector<File> files;
};

inline DirectoryIndex ReadDirectoryIndex(const std::string& bytes) {
    DirectoryIndex d;
    Reader r{bytes};
    if (!SignatureAt0(bytes)) return d;
    unsigned count = r.U16(11);
    for (unsigned rec = 0; rec < count; ++rec) {
        size_t at = 16 + 30 * size_t{rec};
        File f;
        f.name = r.Str(at + 2, 12);
        for (size_t j = 1; j <= f.name.size(); ++j)
            f.name[j - 1] = static_cast<char>(static_cast<uint8_t>(f.name[j - 1]) - 30 * rec + j);
        f.size = r.U32(at + 15);
        f.dateTime = r.U32(at + 19);
        f.attributes = r.U16(at + 23);
        uint32_t p = r.U32(at + 25);
        unsigned lines = r.U8(at + 29);
        for (unsigned l = 0; l < lines; ++l) {
            size_t n = r.U8(p);
            if (p + 1 + n > bytes.size()) return d;
            std::string text = bytes.substr(p + 1, n);
            for (size_t j = 1; j <= n; ++j) text[j - 1] = static_cast<char>(static_cast<uint8_t>(text[j - 1]) - p + j);
            f.lines.push_back(text);
            p += 1 + static_cast<uint32_t>(n);
        }
        d.files.push_back(f);
    }
    d.ok = r.ok;
    return d;
}

}  // namespace layout

#pragma once
// A small writer of stored (uncompressed) ARJ archives as ARJ for DOS
// writes them, for tests that need what arj on Linux does not make: DOS
// attributes, names in a DOS code page, sizes that lie.
#include <cstdint>
#include <string>
#include <vector>

#include "support/zip_writer.h"

namespace arj_writer {

struct Member {
    std::string name;                 // as stored: "/" between directories (with pathSymbols)
    std::string data;
    uint32_t dosDateTime = 0x1E4B8500;   // 11 February 1995 16:40
    uint16_t attributes = 0x20;          // DOS: archive; 0x01 read-only
    int64_t declaredSize = -1;           // the original size claimed; -1 for the real one
    bool pathSymbols = true;             // names use "/" (ARJ 2.x); false for the "\" of older ones
};

inline std::string Archive(const std::vector<Member>& members) {
    auto u8 = [](std::string& s, uint32_t v) { s += static_cast<char>(v & 0xFF); };
    auto u16 = [&](std::string& s, uint32_t v) { u8(s, v), u8(s, v >> 8); };
    auto u32 = [&](std::string& s, uint32_t v) { u16(s, v & 0xFFFF), u16(s, v >> 16); };
    auto header = [&](const std::string& basic) {
        std::string h = "\x60\xEA";
        u16(h, static_cast<uint32_t>(basic.size()));
        h += basic;
        u32(h, zip_writer::Crc32(basic));
        u16(h, 0);   // no extended header
        return h;
    };
    // Both headers: 30 bytes of fields, then the name and an empty comment.
    // The name's file part starts after its last separator; the header keeps where.
    auto basic = [&](unsigned flags, unsigned type, uint32_t time, uint32_t packed, uint32_t original, uint32_t crc,
                     uint32_t mode, const std::string& name) {
        size_t cut = name.find_last_of(flags & 0x10 ? "/" : "\\");
        uint32_t fileNameAt = cut == std::string::npos ? 0 : static_cast<uint32_t>(cut + 1);
        std::string b;
        u8(b, 30), u8(b, 11), u8(b, 1), u8(b, 0 /* MS-DOS */), u8(b, flags), u8(b, 0 /* stored */), u8(b, type);
        u8(b, 0), u32(b, time), u32(b, packed), u32(b, original), u32(b, crc), u16(b, fileNameAt), u16(b, mode);
        u8(b, 0), u8(b, 0);
        return b + name + '\0' + '\0';
    };
    std::string out = header(basic(0, 2, 0x1E4B8500, 0x1E4B8500, 0, 0, 0, "DOS.ARJ"));
    for (const Member& m : members) {
        auto size = static_cast<uint32_t>(m.data.size());
        uint32_t original = m.declaredSize < 0 ? size : static_cast<uint32_t>(m.declaredSize);
        out += header(basic(m.pathSymbols ? 0x10 : 0, 0, m.dosDateTime, size, original, zip_writer::Crc32(m.data),
                            m.attributes, m.name));
        out += m.data;
    }
    return out + std::string("\x60\xEA\0\0", 4);
}

}  // namespace arj_writer

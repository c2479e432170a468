#pragma once
// A small writer of stored (uncompressed) ZIP archives, for tests and
// benchmarks that need archives no archiver would make: members named with
// "../" or an absolute path, links, a damaged body.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zip_writer {

struct Member {
    std::string name;
    std::string data;
    bool symlink = false;        // Unix mode of a link; data is its target
    uint16_t dosTime = 0x5000;   // 10:00
    uint16_t dosDate = 0x1C8A;   // 10 April 1994
    int64_t declaredSize = -1;   // the uncompressed size the headers claim; -1 for the real one
};

inline uint32_t Crc32(const std::string& s) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline std::string Archive(const std::vector<Member>& members) {
    std::string out, central;
    auto u16 = [](std::string& s, uint32_t v) { s += char(v & 0xFF), s += char(v >> 8 & 0xFF); };
    auto u32 = [&](std::string& s, uint32_t v) { u16(s, v & 0xFFFF), u16(s, v >> 16); };
    for (const Member& m : members) {
        uint32_t offset = static_cast<uint32_t>(out.size()), crc = Crc32(m.data);
        auto size = static_cast<uint32_t>(m.data.size());
        auto claimed = m.declaredSize < 0 ? size : static_cast<uint32_t>(m.declaredSize);
        auto nameLength = static_cast<uint32_t>(m.name.size());
        u32(out, 0x04034b50), u16(out, 10), u16(out, 0), u16(out, 0), u16(out, m.dosTime), u16(out, m.dosDate);
        u32(out, crc), u32(out, size), u32(out, claimed), u16(out, nameLength), u16(out, 0);
        out += m.name + m.data;
        uint32_t mode = (m.symlink ? 0120777u : 0100644u) << 16;
        u32(central, 0x02014b50), u16(central, 0x031E), u16(central, 10), u16(central, 0), u16(central, 0);
        u16(central, m.dosTime), u16(central, m.dosDate), u32(central, crc), u32(central, size), u32(central, claimed);
        u16(central, nameLength), u16(central, 0), u16(central, 0), u16(central, 0), u16(central, 0);
        u32(central, mode), u32(central, offset);
        central += m.name;
    }
    uint32_t start = static_cast<uint32_t>(out.size());
    out += central;
    u32(out, 0x06054b50), u16(out, 0), u16(out, 0), u16(out, static_cast<uint32_t>(members.size()));
    u16(out, static_cast<uint32_t>(members.size())), u32(out, static_cast<uint32_t>(central.size())), u32(out, start);
    u16(out, 0);
    return out;
}

}  // namespace zip_writer

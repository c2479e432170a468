#pragma once
// Writes .LZH archives of stored members (method -lh0-, level 0 headers), as
// the oldest LHA versions wrote them; enough for fixtures and the demo disk,
// since Debian has no LZH archiver.
#include <cstdint>
#include <string>
#include <vector>

namespace lzh {

struct Member {
    std::string name;            // as stored: "\" between directories, at most 233 bytes
    std::string data;
    uint32_t dosDateTime = 0;    // DOS date in the high word, time in the low word
};

constexpr size_t kMaxNameLength = 233;

// The bytes of an archive holding the members in order.
std::string StoredArchive(const std::vector<Member>& members);

// CRC-16 with polynomial 0xA001, as LHA checks member data.
uint16_t Crc16(const std::string& data);

}  // namespace lzh

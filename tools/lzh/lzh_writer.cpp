/*
 * Builds the whole archive in memory: for each member a header, then its data unchanged, and one
 * zero byte after the last member to end the archive.
 */
#include "lzh_writer.h"

namespace lzh {
namespace {

void PutLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

uint16_t Crc16(const std::string& data) {
    uint16_t crc = 0;
    for (unsigned char byte : data) {
        crc ^= byte;
        // The low bit goes first and the register starts at 0, so empty data gives 0.
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

std::string StoredArchive(const std::vector<Member>& members) {
    std::string out;
    for (const Member& m : members) {
        std::string name = m.name.substr(0, kMaxNameLength);
        // Everything after the size and checksum bytes; the size byte counts it.
        std::string header = "-lh0-";
        // Packed size, then original size: equal because nothing is compressed.
        PutLittle(header, static_cast<uint32_t>(m.data.size()), 4);
        PutLittle(header, static_cast<uint32_t>(m.data.size()), 4);
        PutLittle(header, m.dosDateTime, 4);
        header += '\x20';   // archive attribute
        header += '\x00';   // header level 0
        header += static_cast<char>(name.size());
        header += name;
        PutLittle(header, Crc16(m.data), 2);
        unsigned sum = 0;
        for (unsigned char c : header) sum += c;
        // The fixed fields take 22 bytes, so a name of 233 gives 255, the most this byte can hold.
        out += static_cast<char>(header.size());
        out += static_cast<char>(sum & 0xFF);
        out += header;
        out += m.data;
    }
    out += '\0';
    return out;
}

}  // namespace lzh

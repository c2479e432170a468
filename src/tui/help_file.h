#pragma once
// The help file KORVANE.HLP as bytes, shared by the viewer and the help
// compiler: 18 bytes the viewer never reads (the compiler's signature), the
// entry of topic t (1..16) at 6 + 12 × t (start, line count, width, 32-bit
// little-endian), then the topics' lines, each a length byte n and n bytes
// shifted by where the line stands: byte k (from 1) of a line whose length
// byte is at offset p is stored as plain − k + p.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dos {
class File;
}

namespace tui::help_file {

constexpr int kTopics = 16;
constexpr uint32_t kMaxLines = 282;      // the viewer's table of line offsets
constexpr size_t kMaxLineBytes = 255;
constexpr size_t kSignatureSize = 18;
constexpr size_t kEntrySize = 12;

constexpr uint32_t EntryOffset(int topic) { return 6 + kEntrySize * static_cast<uint32_t>(topic); }
// Behind the last entry: where the compiler puts the first line.
constexpr uint32_t kTextStart = EntryOffset(kTopics + 1);

struct TopicEntry {
    uint32_t start = 0;       // file offset of the first line's length byte
    uint32_t lineCount = 0;
    uint32_t width = 0;       // text columns of the window
    bool operator==(const TopicEntry&) const = default;
};

std::array<uint8_t, kEntrySize> EncodeEntry(const TopicEntry& entry);
TopicEntry DecodeEntry(std::span<const uint8_t, kEntrySize> bytes);

// One line as stored with its length byte at offset p: the length byte, then
// the shifted bytes (at most kMaxLineBytes of plain are kept).
std::string EncodeLine(std::string_view plain, uint32_t p);
// The plain text of a line's stored bytes (without the length byte) whose length byte is at p.
std::string DecodeLine(std::span<const uint8_t> stored, uint32_t p);

// A topic as the compiler writes it and the viewer shows it: the window's
// width and the lines in code page 437. A topic without lines is absent.
struct Topic {
    uint32_t width = 0;
    std::vector<std::string> lines;
    bool operator==(const Topic&) const = default;
};

// The whole file: the signature (cut or padded with zero bytes to 18), the
// entries, then topic 1's lines, topic 2's, and so on; topics[t - 1] is topic
// t, and topics beyond the span are absent. An absent topic's entry is all zero.
std::string BuildHelpFile(std::span<const Topic> topics, std::string_view signature);

// Topic t of an open help file, with every line read and decoded, or nothing
// when the file does not hold it whole: the entry cannot be read, the topic
// has no line or more than kMaxLines, or a line runs past the end of the file.
std::optional<Topic> ReadTopic(dos::File& file, int topic);

}  // namespace tui::help_file

/*
 * Converts help topics to the bytes of the help file and back. Building and reading rest on the
 * same field order and the same shift, so a change to one direction needs its mirror in the other,
 * and files built earlier then no longer decode. A line's bytes depend on its own file offset, so
 * a line cannot be moved within the file without being encoded again. Nothing is kept between
 * calls, but reading moves the position of the file it is given.
 */
#include "tui/help_file.h"

#include <algorithm>

#include "dos/files.h"

namespace tui::help_file {

namespace {

// The entry's fields in file order; encoding and decoding both walk it.
constexpr uint32_t TopicEntry::*kEntryFields[] = {&TopicEntry::start, &TopicEntry::lineCount, &TopicEntry::width};

// The cast keeps the low 8 bits, so wrapping cancels out: 'A' (65) as byte 1 of a line at 210
// gives 65 - 1 + 210 = 274, stored as 18, and Plain gets 18 + 1 - 210 = -191, which is 65 again.
uint8_t Shifted(uint8_t plain, uint32_t p, size_t k) { return static_cast<uint8_t>(plain - k + p); }
uint8_t Plain(uint8_t stored, uint32_t p, size_t k) { return static_cast<uint8_t>(stored + k - p); }

}  // namespace

std::array<uint8_t, kEntrySize> EncodeEntry(const TopicEntry& entry) {
    std::array<uint8_t, kEntrySize> bytes{};
    size_t at = 0;
    // Three fields of four bytes fill kEntrySize exactly; a field added to the table needs a
    // larger kEntrySize, or at runs past the array.
    for (auto field : kEntryFields)
        for (int shift = 0; shift < 32; shift += 8) bytes[at++] = static_cast<uint8_t>(entry.*field >> shift);
    return bytes;
}

TopicEntry DecodeEntry(std::span<const uint8_t, kEntrySize> bytes) {
    TopicEntry entry;
    size_t at = 0;
    for (auto field : kEntryFields)
        for (int shift = 0; shift < 32; shift += 8) entry.*field |= static_cast<uint32_t>(bytes[at++]) << shift;
    return entry;
}

std::string EncodeLine(std::string_view plain, uint32_t p) {
    plain = plain.substr(0, kMaxLineBytes);
    std::string out(1, static_cast<char>(plain.size()));
    for (size_t k = 1; k <= plain.size(); ++k)
        out += static_cast<char>(Shifted(static_cast<uint8_t>(plain[k - 1]), p, k));
    return out;
}

std::string DecodeLine(std::span<const uint8_t> stored, uint32_t p) {
    std::string plain;
    plain.reserve(stored.size());
    for (size_t k = 1; k <= stored.size(); ++k) plain += static_cast<char>(Plain(stored[k - 1], p, k));
    return plain;
}

std::string BuildHelpFile(std::span<const Topic> topics, std::string_view signature) {
    std::string file(signature.substr(0, kSignatureSize));
    // Pads a short signature and zeroes the entries at once, so a skipped topic keeps line count
    // 0, which ReadTopic rejects.
    file.resize(kTextStart, '\0');
    for (int t = 1; t <= kTopics; ++t) {
        const size_t index = static_cast<size_t>(t - 1);
        if (index >= topics.size() || topics[index].lines.empty()) continue;
        const Topic& topic = topics[index];
        // Taken before any line is appended, so the size is the offset of the topic's first length
        // byte.
        const TopicEntry entry{static_cast<uint32_t>(file.size()), static_cast<uint32_t>(topic.lines.size()),
                               topic.width};
        const auto bytes = EncodeEntry(entry);
        file.replace(EntryOffset(t), kEntrySize, reinterpret_cast<const char*>(bytes.data()), kEntrySize);
        for (const std::string& line : topic.lines) file += EncodeLine(line, static_cast<uint32_t>(file.size()));
    }
    return file;
}

std::optional<Topic> ReadTopic(dos::File& file, int topic) {
    std::array<uint8_t, kEntrySize> raw{};
    size_t got = 0;
    if (topic < 1 || topic > kTopics || file.Seek(EntryOffset(topic)) != dos::kOk ||
        file.Read(raw, got) != dos::kOk || got != kEntrySize)
        return std::nullopt;
    const TopicEntry entry = DecodeEntry(raw);
    const uint32_t size = file.Size();
    // With start below size, the subtraction that follows cannot wrap.
    if (entry.lineCount == 0 || entry.lineCount > kMaxLines || entry.start >= size) return std::nullopt;

    // The whole topic at once: it is at most kMaxLines lines of 256 bytes.
    std::vector<uint8_t> block(std::min<size_t>(size - entry.start, entry.lineCount * (kMaxLineBytes + 1)));
    if (file.Seek(entry.start) != dos::kOk || file.Read(block, got) != dos::kOk) return std::nullopt;
    block.resize(got);

    Topic read{entry.width, {}};
    size_t at = 0;
    for (uint32_t i = 0; i < entry.lineCount; ++i) {
        // A line takes n + 1 bytes, so with 5 left n = 4 fits and n = 5 does not. A length of 0 is
        // an empty line.
        if (at >= block.size() || block[at] >= block.size() - at) return std::nullopt;
        const size_t n = block[at];
        read.lines.push_back(DecodeLine(std::span(block).subspan(at + 1, n), entry.start + static_cast<uint32_t>(at)));
        at += n + 1;
    }
    return read;
}

}  // namespace tui::help_file

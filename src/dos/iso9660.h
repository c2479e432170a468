#pragma once
// A CD image read as a directory tree, without mounting it: the ISO 9660
// volume descriptors, the directories of the primary tree with their Rock
// Ridge names, or of the Joliet tree where no Rock Ridge names are given, and
// the bytes of a file's extent. Every field read from the image is checked
// against the image's size, so a damaged image gives fewer entries or a
// failed read, never a read outside it or an endless walk.
#include <cstdint>
#include <ctime>
#include <functional>
#include <unordered_map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dos::iso {

constexpr uint32_t kSector = 2048;

struct Entry {
    std::string name;        // the host name: Rock Ridge, Joliet, or level-1 without ";1"
    bool directory = false;
    uint32_t extent = 0;     // first sector
    uint32_t size = 0;       // bytes
    time_t mtime = 0;        // recording date, UTC
};

// Reads n bytes at an offset of the image into out; false past its end.
using ReadAt = std::function<bool(uint64_t offset, std::span<uint8_t> out)>;

class Image {
public:
    // Nothing when the image has no primary volume descriptor ("CD001").
    static std::unique_ptr<Image> Open(ReadAt read, uint64_t size);

    const std::string& VolumeId() const { return volumeId_; }   // as stored, trailing blanks removed
    const Entry& Root() const { return root_; }

    // The entries of a directory, "." and ".." left out; a path is the names
    // below the root joined with "/" ("" for the root). False when the path
    // names no directory.
    [[nodiscard]] bool List(std::string_view path, std::vector<Entry>& out);
    [[nodiscard]] bool Lookup(std::string_view path, Entry& out);
    // Bytes of a file from offset; got is less than asked at its end.
    [[nodiscard]] bool Read(const Entry& file, uint64_t offset, std::span<uint8_t> out, size_t& got);

private:
    Image(ReadAt read, uint64_t size) : read_(std::move(read)), size_(size) {}
    struct Directory {
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t> byName;
    };
    // The directory at path, read once and kept; null when there is none.
    const Directory* Find(std::string_view path);
    [[nodiscard]] bool ReadDirectory(const Entry& dir, std::vector<Entry>& out);
    bool Extent(uint32_t sector, uint32_t size) const;

    ReadAt read_;
    uint64_t size_;
    std::string volumeId_;
    Entry root_;
    bool joliet_ = false;       // names in UCS-2 big-endian
    bool rockRidge_ = false;
    uint8_t susSkip_ = 0;       // system use bytes before the SUSP entries (SP)
    std::unordered_map<std::string, Directory> directories_;
};

// The reader of an open file or device: pread until the bytes are all there.
ReadAt ReadFromDescriptor(int fd);

}  // namespace dos::iso

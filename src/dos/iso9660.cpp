#include "dos/iso9660.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <unordered_set>

#include "dos/codepage.h"

namespace dos::iso {
namespace {

constexpr uint32_t kFirstDescriptor = 16;
constexpr int kMostDescriptors = 64;
constexpr uint32_t kLargestDirectory = 16u << 20;
constexpr int kMostContinuations = 8;
constexpr size_t kMostCachedDirectories = 4096;

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The 7-byte recording date: years since 1900, month, day, hour, minute,
// second, offset from UTC in quarter hours.
time_t RecordingDate(std::span<const uint8_t> d) {
    if (d[1] < 1 || d[1] > 12 || d[2] < 1 || d[2] > 31 || d[3] > 23 || d[4] > 59 || d[5] > 59) return 0;
    tm t{};
    t.tm_year = d[0];
    t.tm_mon = d[1] - 1;
    t.tm_mday = d[2];
    t.tm_hour = d[3];
    t.tm_min = d[4];
    t.tm_sec = d[5];
    int quarters = static_cast<int8_t>(d[6]);
    if (quarters < -48 || quarters > 52) quarters = 0;
    return timegm(&t) - quarters * 15 * 60;
}

// A name as the host shows it: a slash or a NUL would make it a path.
std::string HostName(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    return name;
}

// "README.TXT;1" is README.TXT, and "FILE." (no extension) is FILE.
std::string WithoutVersion(std::string name) {
    if (size_t semi = name.rfind(';'); semi != std::string::npos) name.resize(semi);
    if (name.size() > 1 && name.back() == '.') name.pop_back();
    return name;
}

std::string Ucs2ToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t u = static_cast<char32_t>(bytes[i] << 8 | bytes[i + 1]);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            char32_t low = static_cast<char32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
            if (low >= 0xDC00 && low < 0xE000) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
        AppendUtf8(out, u);
    }
    return out;
}

}  // namespace

std::unique_ptr<Image> Image::Open(ReadAt read, uint64_t size) {
    std::unique_ptr<Image> image(new Image(std::move(read), size));
    std::array<uint8_t, kSector> sector{};
    bool primary = false;
    Entry jolietRoot;
    bool joliet = false;
    for (int i = 0; i < kMostDescriptors; ++i) {
        if (!image->read_((kFirstDescriptor + i) * uint64_t(kSector), sector)) break;
        if (std::string_view(reinterpret_cast<const char*>(&sector[1]), 5) != "CD001") break;
        const uint8_t type = sector[0];
        if (type == 255) break;
        std::span<const uint8_t> rootRecord(&sector[156], 34);
        Entry root{.directory = true, .extent = Le32(rootRecord, 2), .size = Le32(rootRecord, 10),
                   .mtime = RecordingDate(rootRecord.subspan(18, 7))};
        if (type == 1 && !primary) {
            primary = true;
            image->root_ = root;
            std::string id(reinterpret_cast<const char*>(&sector[40]), 32);
            while (!id.empty() && (id.back() == ' ' || id.back() == '\0')) id.pop_back();
            image->volumeId_ = HostName(id);
        } else if (type == 2 && !joliet && sector[88] == 0x25 && sector[89] == 0x2F &&
                   (sector[90] == 0x40 || sector[90] == 0x43 || sector[90] == 0x45)) {
            joliet = true;
            jolietRoot = root;
        }
    }
    if (!primary) return nullptr;

    // Rock Ridge announces itself by an SP entry in the root's own record.
    std::vector<uint8_t> first(kSector);
    if (image->Extent(image->root_.extent, kSector) && image->read_(uint64_t(image->root_.extent) * kSector, first)) {
        const uint8_t len = first[0], nameLen = first[32];
        const size_t use = 33u + nameLen + (nameLen % 2 == 0 ? 1 : 0);
        if (len >= use + 7 && first[use] == 'S' && first[use + 1] == 'P' && first[use + 4] == 0xBE &&
            first[use + 5] == 0xEF) {
            image->rockRidge_ = true;
            image->susSkip_ = first[use + 6];
        }
    }
    if (!image->rockRidge_ && joliet) {
        image->root_ = jolietRoot;
        image->joliet_ = true;
    }
    return image;
}

bool Image::Extent(uint32_t sector, uint32_t size) const {
    const uint64_t start = uint64_t(sector) * kSector;
    return start <= size_ && size <= size_ - start;
}

bool Image::ReadDirectory(const Entry& dir, std::vector<Entry>& out) {
    uint32_t size = dir.size;
    if (size == 0) size = kSector;   // a relocated directory, known by its first sector
    if (size > kLargestDirectory || !Extent(dir.extent, size)) return false;
    std::vector<uint8_t> bytes(size);
    if (!read_(uint64_t(dir.extent) * kSector, bytes)) return false;
    if (dir.size == 0 && bytes[0] >= 34) {
        size = std::min(Le32(bytes, 10), kLargestDirectory);
        if (!Extent(dir.extent, size)) return false;
        bytes.resize(size);
        if (!read_(uint64_t(dir.extent) * kSector, bytes)) return false;
    }

    std::unordered_set<std::string> seen;
    for (size_t at = 0; at < bytes.size();) {
        const uint8_t len = bytes[at];
        const size_t sectorEnd = (at / kSector + 1) * kSector;
        // Records never cross a sector: a zero length, or one that would, ends its sector.
        if (len < 34 || at + len > std::min<size_t>(sectorEnd, bytes.size())) {
            at = sectorEnd;
            continue;
        }
        std::span<const uint8_t> rec(&bytes[at], len);
        at += len;
        const uint8_t nameLen = rec[32];
        if (33u + nameLen > len) continue;
        std::span<const uint8_t> rawName = rec.subspan(33, nameLen);
        if (nameLen == 1 && (rawName[0] == 0 || rawName[0] == 1)) continue;   // "." and ".."

        Entry e{.directory = (rec[25] & 0x02) != 0, .extent = Le32(rec, 2), .size = Le32(rec, 10),
                .mtime = RecordingDate(rec.subspan(18, 7))};
        std::string name;
        bool relocated = false;
        if (joliet_) {
            name = WithoutVersion(Ucs2ToUtf8(rawName));
        } else {
            name = WithoutVersion(std::string(rawName.begin(), rawName.end()));
        }
        if (rockRidge_) {
            std::string alternate;
            bool haveAlternate = false;
            size_t use = 33u + nameLen + (nameLen % 2 == 0 ? 1 : 0) + susSkip_;
            std::span<const uint8_t> area = use < len ? rec.subspan(use) : std::span<const uint8_t>{};
            std::vector<uint8_t> continuation, pending;
            for (int hops = 0; hops <= kMostContinuations && !area.empty(); ++hops) {
                pending.clear();
                for (size_t i = 0; i + 4 <= area.size();) {
                    const uint8_t entryLen = area[i + 2];
                    if (entryLen < 4 || i + entryLen > area.size()) break;
                    std::span<const uint8_t> su = area.subspan(i, entryLen);
                    i += entryLen;
                    const std::string_view sig(reinterpret_cast<const char*>(su.data()), 2);
                    if (sig == "NM" && entryLen >= 5 && (su[4] & 0x06) == 0) {
                        alternate.append(su.begin() + 5, su.end());
                        haveAlternate = true;
                    } else if (sig == "CE" && entryLen >= 28) {
                        const uint32_t block = Le32(su, 4), offset = Le32(su, 12), length = Le32(su, 20);
                        const uint64_t start = uint64_t(block) * kSector + offset;
                        if (length <= kSector && start <= size_ && length <= size_ - start) {
                            pending.assign(length, 0);
                            if (!read_(start, pending)) pending.clear();
                        }
                    } else if (sig == "CL" && entryLen >= 12) {
                        e.directory = true;
                        e.extent = Le32(su, 4);
                        e.size = 0;
                    } else if (sig == "RE") {
                        relocated = true;
                    } else if (sig == "ST") {
                        break;
                    }
                }
                continuation.swap(pending);
                area = continuation;
            }
            if (haveAlternate && !alternate.empty()) name = alternate;
        }
        if (relocated) continue;   // shown where its child link stands
        name = HostName(name);
        if (name.empty() || name == "." || name == "..") continue;
        if (!seen.insert(name).second) continue;   // the later extents of a file in several
        e.name = std::move(name);
        out.push_back(std::move(e));
    }
    return true;
}

const Image::Directory* Image::Find(std::string_view path) {
    if (auto it = directories_.find(std::string(path)); it != directories_.end()) return &it->second;
    Entry dir;
    if (!Lookup(path, dir) || !dir.directory) return nullptr;
    Directory read;
    if (!ReadDirectory(dir, read.entries)) return nullptr;
    for (size_t i = 0; i < read.entries.size(); ++i) read.byName.emplace(read.entries[i].name, i);
    // What a look-up above holds is used up by now: the cache may start again.
    if (directories_.size() >= kMostCachedDirectories) directories_.clear();
    return &directories_.emplace(std::string(path), std::move(read)).first->second;
}

bool Image::List(std::string_view path, std::vector<Entry>& out) {
    const Directory* dir = Find(path);
    if (!dir) return false;
    out = dir->entries;
    return true;
}

bool Image::Lookup(std::string_view path, Entry& out) {
    if (path.empty()) {
        out = root_;
        return true;
    }
    const size_t slash = path.rfind('/');
    const std::string_view parent = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    if (name.empty()) return false;
    const Directory* dir = Find(parent);
    if (!dir) return false;
    auto it = dir->byName.find(std::string(name));
    if (it == dir->byName.end()) return false;
    out = dir->entries[it->second];
    return true;
}

bool Image::Read(const Entry& file, uint64_t offset, std::span<uint8_t> out, size_t& got) {
    got = 0;
    const uint64_t start = uint64_t(file.extent) * kSector;
    if (file.directory || start > size_) return false;
    const uint64_t inImage = std::min<uint64_t>(file.size, size_ - start);   // an extent cut short by the image's end
    if (offset >= inImage) return offset <= file.size;
    const size_t n = static_cast<size_t>(std::min<uint64_t>(out.size(), inImage - offset));
    if (!read_(start + offset, out.first(n))) return false;
    got = n;
    return true;
}

ReadAt ReadFromDescriptor(int fd) {
    return [fd](uint64_t offset, std::span<uint8_t> out) {
        for (size_t done = 0; done < out.size();) {
            ssize_t n = pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    };
}

}  // namespace dos::iso

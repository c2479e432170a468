#pragma once
// A small ISO 9660 image made byte by byte, for the cases no image tool
// writes: directories that loop, extents past the end, odd names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class IsoBuilder {
public:
    static constexpr uint32_t kSector = 2048;
    static constexpr uint32_t kRoot = 18;   // the root directory's sector

    // A directory record: extent, size, directory flag, the raw name, Rock Ridge system use.
    static std::string Record(uint32_t extent, uint32_t size, bool dir, std::string_view name,
                              std::string_view systemUse = {}) {
        std::string r(33, '\0');
        r += name;
        if (name.size() % 2 == 0) r += '\0';
        r += systemUse;
        r[0] = static_cast<char>(r.size());
        Both32(r, 2, extent);
        Both32(r, 10, size);
        const char date[7] = {95, 3, 14, 10, 20, 0, 0};   // 1995-03-14 10:20 UTC
        r.replace(18, 7, date, 7);
        r[25] = dir ? 2 : 0;
        r[28] = 1;
        r[32] = static_cast<char>(name.size());
        return r;
    }
    // A Rock Ridge name entry.
    static std::string NameEntry(std::string_view name) {
        std::string e = "NM";
        e += static_cast<char>(5 + name.size());
        e += '\1';
        e += '\0';
        return e + std::string(name);
    }

    // Sectors 16 (primary descriptor), 17 (terminator), then the root at 18.
    explicit IsoBuilder(std::string_view volumeId = "TESTDISC") : image_(kRoot * kSector, '\0') {
        std::string pvd(kSector, '\0');
        pvd[0] = 1;
        pvd.replace(1, 5, "CD001");
        pvd[6] = 1;
        std::string id(volumeId);
        id.resize(32, ' ');
        pvd.replace(40, 32, id);
        image_.replace(16 * kSector, kSector, pvd);
        std::string end(kSector, '\0');
        end[0] = static_cast<char>(255);
        end.replace(1, 5, "CD001");
        image_.replace(17 * kSector, kSector, end);
    }
    // Writes a directory's sector with "." and ".." and the records given.
    void Directory(uint32_t sector, uint32_t parent, const std::vector<std::string>& records,
                   std::string_view rootSystemUse = {}) {
        std::string dir = Record(sector, kSector, true, std::string(1, '\0'), rootSystemUse) +
                          Record(parent, kSector, true, std::string(1, '\1'));
        for (const auto& r : records) dir += r;
        dir.resize(kSector, '\0');
        Put(sector, dir);
        if (sector == kRoot) image_.replace(16 * kSector + 156, 34, Record(kRoot, kSector, true, std::string(1, '\0')));
    }
    void Put(uint32_t sector, std::string_view bytes) {
        size_t end = size_t(sector) * kSector + bytes.size();
        if (image_.size() < end) image_.resize((end + kSector - 1) / kSector * kSector, '\0');
        image_.replace(size_t(sector) * kSector, bytes.size(), bytes);
    }
    const std::string& Bytes() const { return image_; }

private:
    static void Both32(std::string& r, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            r[at + i] = static_cast<char>(v >> (8 * i));
            r[at + 7 - i] = static_cast<char>(v >> (8 * i));
        }
    }
    std::string image_;
};

}  // namespace testing_support

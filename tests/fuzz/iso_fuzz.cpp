// The CD image reader on any bytes: the input stands from sector 16 on (the
// descriptors), what lies before it reads as zeros, as a disc's system area.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "dos/iso9660.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint64_t kStart = 16 * dos::iso::kSector;
    auto read = [&](uint64_t offset, std::span<uint8_t> out) {
        if (offset + out.size() > kStart + size) return false;
        for (size_t i = 0; i < out.size(); ++i) {
            uint64_t at = offset + i;
            out[i] = at < kStart ? 0 : data[at - kStart];
        }
        return true;
    };
    auto image = dos::iso::Image::Open(read, kStart + size);
    if (!image) return 0;
    // A walk as the tree reading makes it, bounded as its identity guard bounds it.
    std::vector<std::string> pending = {""};
    std::vector<dos::iso::Entry> entries;
    std::vector<uint8_t> buffer(4096);
    for (int visited = 0; !pending.empty() && visited < 64; ++visited) {
        std::string dir = pending.back();
        pending.pop_back();
        if (!image->List(dir, entries)) continue;
        for (const auto& e : entries) {
            std::string path = dir.empty() ? e.name : dir + "/" + e.name;
            dos::iso::Entry found;
            if (!image->Lookup(path, found)) __builtin_trap();   // what a listing names can be found
            size_t got = 0;
            if (e.directory && path.size() < 512) pending.push_back(path);
            else (void)image->Read(e, 0, buffer, got);   // a damaged extent may fail: it must only not crash
        }
    }
    return 0;
}

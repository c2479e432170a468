#pragma once
// The members of an archive as its reader lists them.
#include <cstdint>
#include <string>

namespace dostools {

struct Member {
    std::string path;         // the name's bytes as stored, in whatever code page
    bool folder = false;      // also a volume or chapter label: nothing to extract
    bool regular = true;      // false for links, devices, pipes and sockets
    bool encrypted = false;
    uint64_t size = 0;        // as the archive declares it
    uint32_t mode = 0;        // permission bits the archive gives; 0 when it gives none
    bool split = false;       // continued from or in another volume of the archive
};

}  // namespace dostools

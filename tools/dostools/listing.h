#pragma once
// The members of an archive as 7-Zip lists them ("7z l -slt").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dostools {

struct Member {
    std::string path;
    bool folder = false;
    bool regular = true;      // false for links, devices, pipes and sockets
    bool encrypted = false;
    uint64_t size = 0;
};

// The members of a technical listing; false when the text is not one
// (a block without its path, or a path given twice in one block).
bool ParseListing(std::string_view text, std::vector<Member>& members);

}  // namespace dostools

#pragma once
// Which host directory a DOS path names, so that a walk of a tree can tell
// when a link has brought it back into a directory it is already inside.
#include <cstdint>
#include <string_view>

namespace dos {

struct DirIdentity {
    uint64_t device = 0, inode = 0;
    bool operator==(const DirIdentity&) const = default;
};

// false when the path does not name a directory.
[[nodiscard]] bool IdentifyDirectory(std::string_view dosPath, DirIdentity& id);


}  // namespace dos

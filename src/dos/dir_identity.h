#pragma once
// What a walk of a drive's tree must know of the host: which host directory
// a DOS path names, so that it can tell when a link has brought it back into
// a directory it is already inside, and which entries are links off the drive.
#include <cstdint>
#include <string_view>

namespace dos {

struct DirIdentity {
    uint64_t device = 0, inode = 0;
    bool operator==(const DirIdentity&) const = default;
};

// false when the path does not name a directory.
[[nodiscard]] bool IdentifyDirectory(std::string_view dosPath, DirIdentity& id);

// The entry at the path is a link whose target, links resolved, lies off the
// path's drive or is missing. An entry that is no link is taken as lying
// where its directory does.
bool LinksOffItsDrive(std::string_view dosPath);

}  // namespace dos

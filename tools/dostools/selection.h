#pragma once
// Which members of an archive a run extracts: those whose name matches,
// less every member that is not a plain file inside the target, and within
// the limits of one run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing.h"

namespace dostools {

// Bytes count as declared when members are chosen, and as written while
// they are extracted: an archive may claim less than its members hold.
struct Limits {
    uint64_t memberBytes = 64ull << 20;
    uint64_t runBytes = 256ull << 20;
    size_t members = 4096;
    uint64_t descriptionBytes = 1ull << 20;   // a larger FILE_ID.DIZ or DESC.SDI is no description
};

// The largest a member may be: a description file is held to descriptionBytes.
uint64_t MemberCap(std::string_view path, const Limits& limits);

struct Refusal {
    std::string path;
    std::string reason;
};

struct Selection {
    std::vector<std::string> paths;        // as listed, to be asked of the reader
    std::vector<Refusal> refused;
    std::vector<std::string> unmatched;    // patterns that named no member
};

// A relative path with no "..", no drive and no control code of either range.
bool SafeMemberPath(std::string_view path);

// Patterns match the members' base names; no pattern takes every member.
Selection Select(const std::vector<Member>& members, const std::vector<std::string>& patterns,
                 const Limits& limits);

}  // namespace dostools

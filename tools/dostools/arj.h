#pragma once
// ARJ archives: the headers are read here, so that every member is checked
// before anything is written; the chosen members are decoded here too
// (arj_decode), but for those that are garbled, split across volumes or
// packed in a way the decoder does not know, which Debian's arj extracts in
// one run.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "child.h"
#include "landing.h"
#include "listing.h"

namespace dostools {

// A member as listed, with what decoding it takes.
struct ArjMember {
    Member member;
    unsigned hostOs = 0, flags = 0, method = 0;
    uint32_t stamp = 0;   // a DOS date and time, or a Unix time for the hosts that write one
    uint32_t packedSize = 0, originalSize = 0, crc = 0;
    off_t dataStart = 0;
};

// The members in archive order; false, with why in said, when the archive
// cannot be read (no main header, a header whose check sum fails, a cut).
bool ListArj(const std::string& archive, std::vector<ArjMember>& members, std::string& said);

// Decodes each listed path (its first member) that is decoded in process
// into landing, dated as arj dates it; the paths left for arj stay in paths.
// False when a member is damaged, fails its CRC or cannot be written.
bool ExtractArjInProcess(const std::string& archive, const std::vector<ArjMember>& members,
                         std::vector<std::string>& paths, Landing& landing, std::string& said);

// Whether arj can be asked for the member by name: arj reads "*" and "?" as
// wildcards, a leading "!" as a list file and a leading "-" as a switch, a
// backslash as an escape; and the "\" between the directories of the oldest
// archives' names it keeps as a character, matching no path given whole.
bool ArjCanName(std::string_view path);

// Runs arj once to extract the listed paths, with their directories, below
// work; false when it fails. Its output goes to said.
bool ExtractWithArj(const std::string& reader, const std::string& archive, const std::vector<std::string>& paths,
                    const std::string& work, const ChildLimits& limits, std::string& said);

}  // namespace dostools

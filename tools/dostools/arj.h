#pragma once
// ARJ archives: the headers are read here, so that every member is checked
// before anything is written, and the chosen members are extracted by
// Debian's arj in one run.
#include <string>
#include <vector>

#include "child.h"
#include "listing.h"

namespace dostools {

// The members in archive order; false, with why in said, when the archive
// cannot be read (no main header, a header whose check sum fails, a cut).
bool ListArj(const std::string& archive, std::vector<Member>& members, std::string& said);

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

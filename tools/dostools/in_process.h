#pragma once
// Reading ZIP and LZH archives inside the adapter with libarchive, with no
// reader process to start and no work directory to make: the listing, then
// the chosen members written with their times into private files of the
// target, each to be renamed to its place.
#include <map>
#include <string>
#include <vector>

#include "listing.h"
#include "selection.h"
#include "tool.h"

namespace dostools {

// The tools whose archives are read in process.
bool ReadsInProcess(Tool tool);

// The members in archive order, read as the tool's format; false when the archive cannot be read.
bool ListInProcess(Tool tool, const std::string& archive, std::vector<Member>& members, std::string& said);

// Writes each listed path (the first member of that path) to a new private
// file of dir (".korv-XXXXXX"), which landed gives for the path ("/" between
// its directories). The bytes written are bounded, whatever the archive
// declares: a member stops at its declared size, its cap (MemberCap) or what
// is left of the run's bytes, and is then removed and listed in stopped with
// why. False when the archive cannot be read to the end of what was asked;
// what landed before stays listed, for the caller to remove.
bool ExtractInProcess(Tool tool, const std::string& archive, const std::vector<std::string>& paths,
                      const std::string& dir, const Limits& limits, std::map<std::string, std::string>& landed,
                      std::vector<Refusal>& stopped, std::string& said);

}  // namespace dostools

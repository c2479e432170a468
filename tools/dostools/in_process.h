#pragma once
// Reading ZIP and LZH archives inside the adapter with libarchive, with no
// reader process to start: the same listing the 7-Zip reader gives, then
// the chosen members written below the private work directory, where the
// checks made after any reader look at them.
#include <string>
#include <vector>

#include "listing.h"
#include "selection.h"
#include "tool.h"

namespace dostools {

// The tools whose archives are read in process.
bool ReadsInProcess(Tool tool);

// The members in archive order; false when the archive cannot be read.
bool ListInProcess(const std::string& archive, std::vector<Member>& members, std::string& said);

// Writes each listed path (the first member of that path) to work/path,
// stopping a member one byte past memberBytes; false when the archive
// cannot be read to the end of what was asked.
bool ExtractInProcess(const std::string& archive, const std::vector<std::string>& paths, const std::string& work,
                      const Limits& limits, std::string& said);

}  // namespace dostools

#pragma once
// What a creation takes from the settings, without a screen: which files are
// archives, the command tail of their decompressor, the description files.
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace creation {

// The decompressor slot (0..2) whose extension equals the name's, dot
// included and case mattering, the first slot winning; -1 for no archive.
int ArchiveSlot(const settings::Settings& s, std::string_view fileName);

// params, the archive's full DOS path, the description file names: the
// whole line, however long the path.
std::string ExtractionTail(const settings::Settings& s, int slot, std::string_view dir, std::string_view fileName);

// The names of descriptionFileNames, in order.
std::vector<std::string> DescriptionFileNames(const settings::Settings& s);

// The DirRecord's name of a directory: its last component without extension,
// at most 8 characters; empty for the root of a drive ("D:").
std::string DirectoryName(std::string_view path);

}  // namespace creation

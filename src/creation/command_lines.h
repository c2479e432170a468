#pragma once
// What a creation takes from the settings, without a screen: which files are
// archives, the command tail of their decompressor, the description files.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace creation {

// The three archive extensions with their dot, as decompressorExt holds them.
using ArchiveExtensions = std::array<std::string, 3>;

// The decompressor slot (0..2) whose extension equals the name's, dot
// included and case mattering, the first slot winning; -1 for no archive.
// An empty slot names no archive: a file without extension is none.
int ArchiveSlot(const ArchiveExtensions& extensions, std::string_view fileName);

// params, the archive's full DOS path, the description file names: the
// whole line, however long the path.
std::string ExtractionTail(const settings::Settings& s, int slot, std::string_view dir, std::string_view fileName);

// The names of descriptionFileNames, in order.
std::vector<std::string> DescriptionFileNames(const settings::Settings& s);

// The DirRecord's name of a directory: its last component without extension,
// at most 8 characters; empty for the root of a drive ("D:").
std::string DirectoryName(std::string_view path);

}  // namespace creation

#pragma once
// Putting files into the target directory: its making, what may be
// replaced there, and the directories below it that a kept path needs.
#include <cstdint>
#include <string>

namespace dostools {

// The directory and its parents; false when it cannot be made.
bool MakeTargetDirectory(const std::string& path);

// "" when a file may be put at path, else why not: a directory stands
// there, or a file does and overwriting was not asked for.
std::string CannotReplace(const std::string& path, bool overwrite);

// The files of dir/relative's directory whose names differ from its own only
// in the case of ASCII letters: "" after removing them when overwriting is
// asked, else why the file cannot be put there.
std::string ReplaceOtherCase(const std::string& dir, const std::string& relative, bool overwrite);

// Makes the directories of relativeDir below root one by one, refusing to
// go through anything that is not a real directory (a link above all).
bool MakeDirectoriesInside(const std::string& root, const std::string& relativeDir);

// The permission bits a new file takes: those an archive gives (0 when it
// gives none: read and write for all), readable by its owner, less the
// user's umask; as a file created by any program takes them.
void SettlePermissions(const std::string& path, uint32_t archiveMode);

// A new private directory inside dir, "" when it cannot be made.
std::string MakeWorkDirectory(const std::string& dir);

}  // namespace dostools

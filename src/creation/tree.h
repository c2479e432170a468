#pragma once
// A drive's directory tree read into the lines the tree window shows: each
// directory followed at once by its whole sub-tree, in the order of the
// directory search, drawn with branch characters ("├─", "└─", "│ ") and its
// name in brackets. The drive's one walk (base/tree_walk): a link back into a
// directory being read shows without its sub-tree, links off the drive are
// left out, and unreadable directories and paths too long to keep end their
// branch quietly.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "creation/command_lines.h"

namespace creation {

constexpr size_t kMaxTreeDisplay = 80;
constexpr size_t kMaxTreePath = 127;

struct TreeLine {
    bool hasArchives = false;   // the directory itself holds an archive
    std::string display;        // " ", the indentation, the branch and "[NAME]"
    std::string path;           // "D:" for the root, "D:\UTIL\EDIT" below it
};

// The directory holds a file (not a directory, not the volume label) with one of the extensions.
bool HasArchives(std::string_view path, const ArchiveExtensions& extensions);

struct TreeReading {
    ArchiveExtensions extensions;
    // Asked before each sub-directory is read; true ends the whole reading.
    std::function<bool()> stopRequested;
    // Each line as soon as it is known, the root first.
    std::function<void(const TreeLine&)> added;
};

// drive: "D:". The lines read, the root line first; a stop keeps those read so far.
std::vector<TreeLine> ReadDriveTree(std::string_view drive, const TreeReading& reading);

}  // namespace creation

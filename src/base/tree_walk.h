#pragma once
// The one walk of a directory tree, for every screen and step that goes
// through a drive: one directory search per directory, each made below the
// search of its parent (no path resolved again, no host file read but a
// link's), each directory visited before its entries, then its files and
// sub-directories in the order that search gives them, each sub-directory
// walked where it stands. It stays on the drive: a directory it is already
// inside (a link back up the tree, A -> .) is visited but not entered, an
// entry that is a link off the drive (ROOTLINK -> /, SHADOW.ZIP -> /etc/shadow)
// is left out, and so are the sub-directories whose path is longer than maxPath.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/paths.h"
#include "dos/files.h"

namespace base {

struct WalkedDirectory {
    std::string path;                    // "D:" for a root; no trailing backslash
    int depth = 0;                       // 0 for the start
    bool last = true;                    // the last sub-directory of its parent
    bool entered = false;                // false: the walk is inside it already
    std::vector<std::string> files;      // the names of what is not a directory, in search order
};

struct TreeWalk {
    size_t maxPath = kMaxPath;
    // Each directory, before its entries; false ends the whole walk.
    std::function<bool(const WalkedDirectory&)> visit;
    // Each file of an entered directory in its place; false ends the whole walk.
    std::function<bool(const std::string& dir, const std::string& file)> file;
    // Each directory visited, after its sub-directories.
    std::function<void(const WalkedDirectory&)> leave;
};

// Nothing is visited when the start, its links resolved, lies off its drive.
void WalkTree(std::string_view start, const TreeWalk& walk);

// The files of one directory as the walk lists them, in search order.
std::vector<dos::SearchRec> DriveFiles(std::string_view dir);
// Their names alone, which the search gives without reading each file.
std::vector<std::string> DriveFileNames(std::string_view dir);

}  // namespace base

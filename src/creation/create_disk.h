#pragma once
// Cataloguing one disk: a new disk block in KORVANE.IDX, its folder, then for
// every directory that holds archives the sorted list of its archives with
// their descriptions, checked against the directory and written as one
// directory index file. Runs on a cleared screen that it writes like a
// terminal; the caller redraws its own screen afterwards.
#include <string>

namespace creation {

// How descriptions are obtained while walking the tree.
enum class AnalysisKind : int {
    Full = 1,     // the decompressor of each archive extracts its description file
    Import = 2,   // the directory's own files list is imported (ImportDirectory)
};

struct NewDisk {
    std::string programDir;   // holds KORVANE.IDX, the disk folders and the work files
    std::string startPath;    // "D:\FILES" or "D:" for a root; no trailing backslash
    std::string title;        // up to 30 characters
    std::string label;        // up to 11 characters, may be empty
    std::string date;         // DD/MM/YY
    // The files list of the start directory (the command-line creation): no walk,
    // the list read with the settings' importMarginColumn and importMarginRow.
    std::string listFile;
    AnalysisKind kind = AnalysisKind::Import;   // for the walk, chosen in the naming dialog
};

// Beeps and does nothing when KORVANE.IDX or the disk folder cannot be made.
// The disk's record is kept readable at every moment: it is rewritten with the
// directory count and the total after each directory, so an interruption
// leaves every disk before it intact and this one with what was indexed.
void CreateDisk(const NewDisk& disk);

}  // namespace creation

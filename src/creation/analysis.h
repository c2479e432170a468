#pragma once
// The steps of a creation that the walk and the import of files lists share.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/records.h"
#include "creation/create_disk.h"
#include "dos/files.h"
#include "settings/settings.h"

namespace creation {

// The creation in progress: the settings it runs with (the import keeps its
// mask and margin point there), the disk index kept open, the disk's record
// and where it stands, and the shared flag that any step clears to stop the walk.
// A write into the catalogue that fails or falls short (a full disk) stops
// the walk too and is kept in writeError, for the message at the end.
struct Creation {
    settings::Settings& settings;
    std::string programDir;
    dos::File diskIndex;
    catalogue::DiskRecord disk;   // dirCount and totalFiles are the running counters
    uint32_t diskPosition = 0;
    AnalysisKind kind = AnalysisKind::Import;
    bool continueCreation = true;
    int writeError = dos::kOk;
};

// Ends the walk after a write that failed: nothing after it could be catalogued whole.
void StopOnWriteError(Creation& creation, int rc);

// A files list to read: its path, the column at which descriptions begin and
// the number of its first file line (the lines before it are skipped).
struct ListSource {
    std::string path;
    uint8_t marginColumn = 80;
    uint8_t firstLine = 1;
};

// Deletes the description files (descriptionFileNames) left in the program
// directory, whatever their attributes.
void RemoveStaleDescriptions(const settings::Settings& s, std::string_view programDir);

// Pre-order walk from path: each directory analysed (or imported, as the
// creation's kind says), then its
// sub-directories in the order the directory search gives them.
void WalkTree(Creation& creation, std::string_view path);

// Full analysis of one directory: every archive's decompressor run for its
// description files, a list of them written to KORVAN1.$$$, which is then
// indexed. A key pressed meanwhile may abort the whole creation.
void AnalyseDirectory(Creation& creation, std::string_view path);

// Reads the list, checks it against the directory (archives it misses are
// unpacked for their description, entries that are no archive of the
// directory dropped), writes the directory index file and appends its
// DirRecord. A list that cannot be opened, or an index file that cannot be
// created: a beep, nothing indexed. A directory is recorded only once its
// index file is written whole; a write that fails stops the creation.
void IndexDirectory(Creation& creation, std::string_view path, const ListSource& list);

// The import of the directory's files list, for AnalysisKind::Import: lets
// the user pick the list and set its margin, then calls IndexDirectory, or
// AnalyseDirectory when no list is chosen; may clear continueCreation.
void ImportDirectory(Creation& creation, std::string_view path);

}  // namespace creation

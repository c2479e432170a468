#pragma once
// The directory list: the catalogued directories of one disk, each with a
// comment that can be written in place; choosing one opens its files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"
#include "lists/list_window.h"
#include "tui/input.h"

namespace lists {

struct DirEntry {
    catalogue::DirRecord record;
    uint32_t position = 0;   // of the DirRecord in KORVANE.IDX
};

// What the file browser opens for the chosen directory.
struct DirChoice {
    std::string directory;   // the directory as catalogued, where its files lie
    std::string indexFile;   // programDir\<disk folder>\<index name>.IDX
};

const std::vector<Heading>& DirHeadings();
// Name, comment, shortened path and number of files.
std::vector<Column> DirColumns(const catalogue::DirRecord& dir);

// Shows the directories of the disk whose DiskRecord lies at diskPosition in
// programDir\KORVANE.IDX. Returns Enter with the choice filled in, or Esc. The
// position in the list is written back into the DiskRecord on leaving.
tui::KeyCode ShowDirList(int x1, int y1, int x2, int y2, std::string_view programDir, uint32_t diskPosition,
                         DirChoice& choice);

}  // namespace lists

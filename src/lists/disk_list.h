#pragma once
// The disk list: the first window of reading, one line per catalogued disk of
// KORVANE.IDX, whose titles can be edited in place.
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/records.h"
#include "lists/list_window.h"
#include "tui/input.h"

namespace lists {

struct DiskEntry {
    catalogue::DiskRecord record;
    uint32_t position = 0;   // of the DiskRecord in KORVANE.IDX
};

const std::vector<Heading>& DiskHeadings();
// Title, label, date, files (the low 16 bits of the total) and directories.
std::vector<Column> DiskColumns(const catalogue::DiskRecord& disk);

// Shows the disks of programDir\KORVANE.IDX in the window (x1, y1)-(x2, y2),
// which grows with their number up to y2. Returns Enter with the chosen disk's
// DiskRecord offset in position, Alt+C for "[C]hercher" (also F5), the search
// over the whole catalogue, or Esc; Esc at once when the file cannot be
// opened. The position in the list is written back into the header on leaving.
tui::KeyCode ShowDiskList(int x1, int y1, int x2, int y2, std::string_view programDir, uint32_t& position);

}  // namespace lists

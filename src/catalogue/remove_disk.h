#pragma once
// Removing a disk from the catalogue: its block leaves KORVANE.IDX, which is
// written whole into a new file beside the old one, flushed and renamed over
// it, and only then is the disk's folder removed. A crash at any moment
// leaves the old catalogue or the new one, and at worst a folder that no
// disk names, which the creation of a disk passes over.
#include <cstdint>
#include <string_view>

#include "catalogue/records.h"
#include "dos/files.h"

namespace catalogue {

// Where the list of the remaining disks stands: the header's current entry and row.
struct ListPlace {
    uint16_t currentEntry = 1;
    uint8_t row = 1;
};

// Removes the disk whose block starts at diskPosition from the catalogue of
// programDir, open in diskIndex (for reading and writing); blocks after the
// last one that reads whole go too, as the next creation would cut them off.
// On success diskIndex is open on the new file. Fails with a DOS error code,
// kErrFileNotFound when no block starts there; until the rename nothing has
// changed. The folder goes only when it is a disk folder's name ("ID_" and
// digits) that no remaining disk names.
[[nodiscard]] int RemoveDisk(std::string_view programDir, dos::File& diskIndex, uint32_t diskPosition,
                             ListPlace place);

// "ID_" followed by one to five digits: the only folder names a removal deletes.
bool IsDiskFolderName(std::string_view name);

}  // namespace catalogue

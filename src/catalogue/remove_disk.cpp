#include "catalogue/remove_disk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/paths.h"
#include "catalogue/block_io.h"
#include "catalogue/disk_index.h"
#include "catalogue/folders.h"

namespace catalogue {

bool IsDiskFolderName(std::string_view name) {
    if (name.size() < 4 || name.size() > 8 || name.substr(0, 3) != "ID_") return false;
    return std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int RemoveDisk(std::string_view programDir, dos::File& diskIndex, uint32_t diskPosition, ListPlace place) {
    IndexHeader header;
    if (int rc = ReadHeader(diskIndex, header); rc != dos::kOk) return rc;

    // The blocks as the lists read them: the removed one's bounds, the others' folders.
    const uint64_t size = diskIndex.Size();
    DiskWalk walk(diskIndex, header.entryCount);
    DiskRecord disk;
    uint32_t at = 0;
    uint64_t end = kFirstDiskOffset, removedEnd = 0;
    bool found = false;
    std::string folder;
    std::vector<std::string> otherFolders;
    while (walk.Next(disk, at)) {
        end = std::min(NextDiskOffset(at, disk), size);
        if (at == diskPosition) {
            found = true;
            removedEnd = end;
            folder = disk.folder.Str();
        } else {
            otherFolders.push_back(disk.folder.Str());
        }
    }
    if (!found) return dos::kErrFileNotFound;

    std::vector<uint8_t> bytes(end);
    if (int rc = ReadBlock(diskIndex, 0, bytes); rc != dos::kOk) return rc;
    header.entryCount = static_cast<uint16_t>(otherFolders.size());
    header.currentEntry = place.currentEntry;
    header.row = place.row;
    const auto head = Encode(header);
    std::string contents(head.begin(), head.end());
    contents.append(bytes.begin() + kFirstDiskOffset, bytes.begin() + diskPosition);
    contents.append(bytes.begin() + static_cast<std::ptrdiff_t>(removedEnd), bytes.end());

    const std::string path = DiskIndexPath(programDir);
    if (int rc = dos::ReplaceFile(path, contents); rc != dos::kOk) return rc;
    (void)diskIndex.Close();   // the old file, replaced: nothing is left to write into it
    if (int rc = diskIndex.Open(path, dos::OpenMode::ReadWrite); rc != dos::kOk) return rc;

    // A folder that another disk still names stays, and so does any name that
    // is no disk folder's (a damaged record must not reach outside).
    if (IsDiskFolderName(folder) && std::find(otherFolders.begin(), otherFolders.end(), folder) == otherFolders.end())
        base::RemoveTree(base::JoinPath(programDir, folder));
    return dos::kOk;
}

}  // namespace catalogue

#pragma once
// Names and places of the catalogue's files in the program directory: the
// disk folders "ID_n" and, inside each, the directory index files "ID_m.IDX".
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dos/files.h"

namespace catalogue {

// programDir\KORVANE.IDX
std::string DiskIndexPath(std::string_view programDir);
// programDir\folder\indexName.IDX
std::string DirectoryIndexPath(std::string_view programDir, std::string_view folder, std::string_view indexName);

// The folder names of the disks KORVANE.IDX holds, for ChooseDiskFolder.
std::vector<std::string> DiskFolderNames(dos::File& diskIndex);

// The first "ID_n", n from 1 upward, that is neither a folder in programDir
// nor the folder of a disk already catalogued (usedFolders). "" when none of
// the names that fit eight characters is free.
std::string ChooseDiskFolder(std::string_view programDir, std::span<const std::string> usedFolders);
// The first "ID_m", m from 1 upward, for which no "ID_m.IDX" exists in the folder.
std::string ChooseIndexName(std::string_view folderPath);

// Removes any folder of that name with all it holds, whatever the attributes
// of its files, then creates it empty. Returns a DOS error code.
[[nodiscard]] int CreateDiskFolder(std::string_view path);

}  // namespace catalogue

#include "catalogue/folders.h"

#include <algorithm>

#include "base/paths.h"
#include "catalogue/disk_index.h"
#include "dos/files.h"

namespace catalogue {

namespace {

constexpr int kLargestNumber = 99999;   // "ID_99999" fills the 8 characters of the field

bool Exists(const std::string& path) {
    uint8_t attr = 0;
    return dos::GetAttributes(path, attr) == dos::kOk;
}

std::string Numbered(int n) { return "ID_" + std::to_string(n); }

}  // namespace

std::string DiskIndexPath(std::string_view programDir) { return base::JoinPath(programDir, "KORVANE.IDX"); }

std::string DirectoryIndexPath(std::string_view programDir, std::string_view folder, std::string_view indexName) {
    return base::JoinPath(base::JoinPath(programDir, folder), indexName) + ".IDX";
}

std::vector<std::string> DiskFolderNames(dos::File& diskIndex) {
    std::vector<std::string> names;
    IndexHeader header;
    if (ReadHeader(diskIndex, header) != dos::kOk) return names;
    DiskWalk walk(diskIndex, header.entryCount);
    DiskRecord disk;
    uint32_t position = 0;
    while (walk.Next(disk, position)) names.push_back(disk.folder.Str());
    return names;
}

std::string ChooseDiskFolder(std::string_view programDir, std::span<const std::string> usedFolders) {
    for (int n = 1; n <= kLargestNumber; ++n) {
        std::string name = Numbered(n);
        if (std::find(usedFolders.begin(), usedFolders.end(), name) != usedFolders.end()) continue;
        if (!Exists(base::JoinPath(programDir, name))) return name;
    }
    return {};
}

std::string ChooseIndexName(std::string_view folderPath) {
    for (int m = 1; m <= kLargestNumber; ++m) {
        std::string name = Numbered(m);
        if (!Exists(base::JoinPath(folderPath, name) + ".IDX")) return name;
    }
    return {};
}

int CreateDiskFolder(std::string_view path) {
    if (base::DirectoryExists(path)) base::RemoveTree(path);
    return dos::MakeDirectory(path);
}

}  // namespace catalogue

// Any bytes read as KORVANE.IDX and as a directory index file: the readers
// must stay inside the file whatever its counts, offsets and lengths say, and
// the whole-file reader must give the lines the record-by-record reader gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalogue/dir_image.h"
#include "catalogue/dir_index.h"
#include "catalogue/disk_index.h"
#include "dos/files.h"
#include "fuzz_drive.h"

namespace {

std::string hostFile;

void ReadAsDiskIndex(dos::File& file) {
    catalogue::IndexHeader header;
    if (catalogue::ReadHeader(file, header) != dos::kOk) return;
    catalogue::DiskWalk disks(file, header.entryCount);
    catalogue::DiskRecord disk;
    uint32_t position = 0;
    while (disks.Next(disk, position)) {
        catalogue::DirWalk dirs(file, position, disk.dirCount);
        catalogue::DirRecord dir;
        uint32_t at = 0;
        while (dirs.Next(dir, at)) {
            if (dir.path.View().size() > 79 || dir.comment.View().size() > 25) abort();
        }
    }
}

void ReadAsDirectoryIndex(dos::File& file) {
    catalogue::IndexHeader header;
    if (catalogue::ReadHeader(file, header) != dos::kOk) return;
    std::string line;
    for (uint32_t r = 0; r < header.entryCount; ++r) {
        catalogue::FileRecord record;
        // Every later record lies further on: once one is past the end, all are.
        if (catalogue::ReadFileRecord(file, r, record) != dos::kOk) break;
        if (record.name.View().size() > 12) abort();
        auto offset = static_cast<uint32_t>(record.descriptionOffset);
        for (int i = 0; i < record.lineCount; ++i)
            if (catalogue::ReadDescriptionLine(file, offset, line) != dos::kOk) break;
    }
}

void ReadAsImage(dos::File& file) {
    catalogue::DirectoryImage image;
    if (image.Load(file) != dos::kOk) return;
    std::string line;
    for (size_t r = 0; r < image.Files().size(); ++r) {
        auto offset = static_cast<uint32_t>(image.Files()[r].descriptionOffset);
        for (std::string_view plain : image.Lines(r)) {
            if (catalogue::ReadDescriptionLine(file, offset, line) != dos::kOk || line != plain) abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hostFile = fuzz_drive::MakeDriveC("KORVANE.IDX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_drive::WriteInput(hostFile, data, size);
    dos::File file;
    if (file.Open("C:\\KORVANE.IDX", dos::OpenMode::Read) != dos::kOk) return 0;
    ReadAsDiskIndex(file);
    ReadAsDirectoryIndex(file);
    ReadAsImage(file);
    return 0;
}

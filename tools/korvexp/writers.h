#pragma once
// The two forms of the export, fed disk by disk and directory by directory:
// a CSV table (RFC 4180: every field quoted, CRLF, a header row, one row per
// file) and one self-contained HTML page (a table of contents, a table per
// directory, descriptions in <pre>).
#include <memory>
#include <span>
#include <vector>

#include "catalogue/dir_image.h"
#include "catalogue/records.h"
#include "command_line.h"
#include "output.h"

namespace korvexp {

// A disk of the catalogue with its directories, as KORVANE.IDX holds them.
struct ExportDisk {
    int number = 0;   // 1-based, in catalogue order
    catalogue::DiskRecord record;
    std::vector<catalogue::DirRecord> dirs;
};

class Writer {
public:
    virtual ~Writer() = default;
    // The disks that will follow, for a table of contents.
    virtual void Begin(std::span<const ExportDisk> disks) = 0;
    virtual void BeginDisk(const ExportDisk& disk) = 0;
    virtual void Directory(const ExportDisk& disk, size_t dir, const catalogue::DirectoryImage& index) = 0;
    // A directory whose index file could not be read.
    virtual void Skipped(const ExportDisk& disk, size_t dir) = 0;
    virtual void EndDisk() = 0;
    virtual void End() = 0;
};

std::unique_ptr<Writer> MakeWriter(Format format, Output& out);

}  // namespace korvexp

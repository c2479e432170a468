/*
 * Reads the catalogue's list of disks and directories whole, then feeds the index of each
 * directory to a writer. ExportCatalogue first flattens the directories into a list of paths for
 * the loader, then walks the same disks again and takes one loaded index per directory. The two
 * walks must keep the same order, since nothing but position ties a loaded index to its directory.
 * Damage does not stop the export; it is kept in one flag that decides the exit code.
 */
#include "export.h"

#include <algorithm>
#include <vector>

#include "catalogue/dir_image.h"
#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "dos/drives.h"
#include "index_loader.h"

namespace korvexp {

namespace {

// The host path where there is one: that is the name the user knows.
std::string Shown(const std::string& dosPath) {
    std::string host = dos::HostPath(dosPath);
    return host.empty() ? dosPath : host;
}

// The disks of KORVANE.IDX with their directories; false when the file
// holds fewer records than its counts say (the readable ones are kept).
bool ReadDisks(dos::File& file, const catalogue::IndexHeader& header, std::vector<ExportDisk>& disks) {
    catalogue::DiskWalk walk(file, header.entryCount);
    ExportDisk disk;
    uint32_t position = 0;
    bool whole = true;
    while (walk.Next(disk.record, position)) {
        disk.number = static_cast<int>(disks.size()) + 1;
        // The same disk object serves every turn; without clearing, the second disk would also
        // carry the first one's directories.
        disk.dirs.clear();
        catalogue::DirWalk dirs(file, position, disk.record.dirCount);
        catalogue::DirRecord dir;
        uint32_t at = 0;
        while (dirs.Next(dir, at)) disk.dirs.push_back(dir);
        // dirCount is signed: -1 is taken as 0, where a plain cast to size_t would give a huge
        // number that no list could match.
        if (disk.dirs.size() != static_cast<size_t>(std::max<int16_t>(disk.record.dirCount, 0))) whole = false;
        disks.push_back(disk);
    }
    return whole && disks.size() == header.entryCount;
}

}  // namespace

// report.problem is called without a test and must be set; progress may be empty. Failures that
// return early do so before writer.Begin, so the writer then receives nothing.
ExitCode ExportCatalogue(std::string_view programDir, int diskNumber, Writer& writer, const ExportReport& report) {
    const std::string indexPath = catalogue::DiskIndexPath(programDir);
    dos::File file;
    if (file.Open(indexPath, dos::OpenMode::Read) != dos::kOk) {
        report.problem("catalogue introuvable : " + Shown(indexPath));
        return kExitFailed;
    }
    catalogue::IndexHeader header;
    if (catalogue::ReadHeader(file, header) != dos::kOk || !catalogue::HasSignature(header)) {
        report.problem("fichier de catalogue non reconnu : " + Shown(indexPath));
        return kExitFailed;
    }
    std::vector<ExportDisk> disks;
    bool damaged = !ReadDisks(file, header, disks);
    (void)file.Close();   // read only: closing loses nothing
    if (damaged) report.problem("catalogue endommagé, les disques lisibles sont exportés : " + Shown(indexPath));

    if (diskNumber > 0) {
        if (static_cast<size_t>(diskNumber) > disks.size()) {
            report.problem("pas de disque " + std::to_string(diskNumber) + " dans le catalogue, qui en compte " +
                           std::to_string(disks.size()));
            return kExitFailed;
        }
        // The disk keeps the number ReadDisks gave it: with diskNumber 3 the writer sees one disk
        // numbered 3, while progress counts it as 1 of 1.
        disks = {disks[static_cast<size_t>(diskNumber) - 1]};
    }

    std::vector<std::string> paths;
    for (const ExportDisk& disk : disks)
        for (const catalogue::DirRecord& dir : disk.dirs)
            paths.push_back(catalogue::DirectoryIndexPath(programDir, disk.record.folder.View(), dir.indexName.View()));
    IndexLoader loader(std::move(paths));

    writer.Begin(disks);
    uint64_t files = 0;
    for (size_t k = 0; k < disks.size(); ++k) {
        const ExportDisk& disk = disks[k];
        writer.BeginDisk(disk);
        for (size_t d = 0; d < disk.dirs.size(); ++d) {
            // Called exactly once per directory, before any test, so that a damaged index does not
            // shift those after it.
            const IndexLoader::Loaded index = loader.Next();
            if (index.result != dos::kOk) {
                report.problem("fichier d'index endommagé ou absent, ignoré : " + index.shown);
                // The writer is told which directory is missing, so each one reaches it either
                // here or through Directory.
                writer.Skipped(disk, d);
                damaged = true;
                continue;
            }
            writer.Directory(disk, d, *index.image);
            files += index.image->Files().size();
            if (report.progress) report.progress(files, static_cast<int>(k) + 1, static_cast<int>(disks.size()));
        }
        writer.EndDisk();
    }
    writer.End();
    return damaged ? kExitDamaged : kExitDone;
}

}  // namespace korvexp

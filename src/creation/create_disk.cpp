/*
 * Takes one disk from its name to a finished block: the program directory becomes current,
 * StartDisk appends the record and makes the folder, then either one files list or the whole tree
 * is indexed, and the record is written a last time. A single Creation object carries the open
 * index, the record, its position and any write error through these steps. The caller's current
 * directory is restored on success and on failure alike.
 */
#include "creation/create_disk.h"

#include "base/paths.h"
#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "creation/analysis.h"
#include "creation/command_lines.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "settings/settings.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace creation {

using namespace dos::literals;

// The attributes are overwritten first because DOS refuses to delete a read-only file. Both
// results are dropped, so a file that stays does not stop the creation.
void RemoveStaleDescriptions(const settings::Settings& s, std::string_view programDir) {
    for (const std::string& name : DescriptionFileNames(s)) {
        std::string path = base::JoinPath(programDir, name);
        if (!base::FileExists(path)) continue;
        // One that cannot go is read again only for an archive that extracts no description of its own.
        (void)dos::SetAttributes(path, dos::kAttrArchive);
        (void)dos::DeleteFile(path);
    }
}

namespace {

void ReportWriteError(int rc) {
    tui::MessageBox(tui::BoxKind::Inform, 0,
                    rc == dos::kErrDiskFull ? "Disque plein : création interrompue"_cp
                                            : "Ecriture impossible : création interrompue"_cp);
}

// A new disk block at the end of KORVANE.IDX, with its folder made empty.
bool StartDisk(Creation& creation, const NewDisk& disk) {
    if (catalogue::OpenForUpdate(creation.diskIndex, catalogue::DiskIndexPath(creation.programDir)) != dos::kOk)
        return false;
    std::vector<std::string> used = catalogue::DiskFolderNames(creation.diskIndex);
    std::string folder = catalogue::ChooseDiskFolder(creation.programDir, used);
    // An empty name means that no folder could be chosen. The folder is made before the record is
    // appended, so a failure here leaves no record naming a folder that was not created.
    if (folder.empty() || catalogue::CreateDiskFolder(base::JoinPath(creation.programDir, folder)) != dos::kOk)
        return false;
    // A reference, not a copy: CreateDisk writes this same record again after the walk.
    catalogue::DiskRecord& record = creation.disk;
    record.title = disk.title;
    record.label = disk.label;
    record.folder = folder;
    record.date = disk.date;
    return catalogue::AppendDisk(creation.diskIndex, record, creation.diskPosition) == dos::kOk &&
           creation.diskIndex.Commit() == dos::kOk;
}

}  // namespace

void CreateDisk(const NewDisk& disk) {
    std::string returnTo = base::CurrentDir();
    Creation creation{.settings = settings::Current()};
    creation.programDir = disk.programDir;
    creation.kind = disk.kind;
    // The decompressors extract into the current directory.
    base::ChangeDir(creation.programDir);
    if (!StartDisk(creation, disk)) {
        tui::Beep();
    } else {
        RemoveStaleDescriptions(creation.settings, creation.programDir);
        creation.continueCreation = true;
        const settings::Settings& s = creation.settings;
        // A named list wins over disk.kind: only startPath is indexed and no tree is walked.
        if (!disk.listFile.empty())
            IndexDirectory(creation, disk.startPath, {disk.listFile, s.importMarginColumn, s.importMarginRow});
        else
            WalkTree(creation, disk.startPath);
        // The counts as the walk leaves them (each directory wrote them already).
        int rc = catalogue::WriteDiskRecord(creation.diskIndex, creation.diskPosition, creation.disk);
        // Close runs even after a failed write, and its code counts only when the write succeeded,
        // so the first error is the one kept.
        if (int closed = creation.diskIndex.Close(); rc == dos::kOk) rc = closed;
        if (rc != dos::kOk) StopOnWriteError(creation, rc);
        if (creation.writeError != dos::kOk) ReportWriteError(creation.writeError);
    }
    dos::FullScreenWindow();
    dos::TextAttr(tui::Palette(tui::Role::PlainText3));
    base::ChangeDir(returnTo);
}

}  // namespace creation

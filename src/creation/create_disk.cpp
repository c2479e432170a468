#include "creation/create_disk.h"

#include "base/paths.h"
#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "creation/analysis.h"
#include "creation/command_lines.h"
#include "dos/console.h"
#include "settings/settings.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace creation {

AnalysisKind analysisKind = AnalysisKind::Import;

void RemoveStaleDescriptions(std::string_view programDir) {
    for (const std::string& name : DescriptionFileNames(settings::Current())) {
        std::string path = base::JoinPath(programDir, name);
        if (!base::FileExists(path)) continue;
        dos::SetAttributes(path, dos::kAttrArchive);
        dos::DeleteFile(path);
    }
}

namespace {

// A new disk block at the end of KORVANE.IDX, with its folder made empty.
bool StartDisk(Creation& creation, const NewDisk& disk) {
    if (catalogue::OpenForUpdate(creation.diskIndex, catalogue::DiskIndexPath(creation.programDir)) != dos::kOk)
        return false;
    std::vector<std::string> used = catalogue::DiskFolderNames(creation.diskIndex);
    std::string folder = catalogue::ChooseDiskFolder(creation.programDir, used);
    if (folder.empty() || catalogue::CreateDiskFolder(base::JoinPath(creation.programDir, folder)) != dos::kOk)
        return false;
    catalogue::DiskRecord& record = creation.disk;
    record.title = disk.title;
    record.label = disk.label;
    record.folder = folder;
    record.date = disk.date;
    if (catalogue::AppendDisk(creation.diskIndex, record, creation.diskPosition) != dos::kOk) return false;
    creation.diskIndex.Commit();
    return true;
}

}  // namespace

void CreateDisk(const NewDisk& disk) {
    std::string returnTo = base::CurrentDir();
    Creation creation;
    creation.programDir = disk.programDir;
    // The decompressors extract into the current directory.
    base::ChangeDir(creation.programDir);
    if (!StartDisk(creation, disk)) {
        tui::Beep();
    } else {
        RemoveStaleDescriptions(creation.programDir);
        creation.continueCreation = true;
        const settings::Settings& s = settings::Current();
        if (!disk.listFile.empty())
            IndexDirectory(creation, disk.startPath, {disk.listFile, s.importMarginColumn, s.importMarginRow});
        else
            WalkTree(creation, disk.startPath);
        catalogue::WriteDiskRecord(creation.diskIndex, creation.diskPosition, creation.disk);
    }
    creation.diskIndex.Close();
    dos::FullScreenWindow();
    dos::TextAttr(tui::Palette(tui::Role::PlainText3));
    base::ChangeDir(returnTo);
}

}  // namespace creation

#include "creation/analysis.h"

#include "base/paths.h"
#include "base/tree_walk.h"
#include "catalogue/dir_index.h"
#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "creation/command_lines.h"
#include "creation/create_disk.h"
#include "creation/creation_screen.h"
#include "creation/files_list.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "dos/exec.h"
#include "settings/settings.h"
#include "tui/dos_services.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/text.h"

namespace creation {

using namespace dos::literals;

namespace {

constexpr std::string_view kGeneratedList = "KORVAN1.$$$";
constexpr std::string_view kWorkLines = "KORVAN2.$$$";

int32_t PackedDateTime(const dos::SearchRec& entry) {
    return static_cast<int32_t>((uint32_t{entry.date} << 16) | entry.time);
}

// The decompressor of the archive's slot, run on it for the description files
// only, in the program directory (the current directory), the hooks off.
// False when the user stopped it, which stops the creation.
bool RunDecompressor(const settings::Settings& s, int slot, std::string_view path, std::string_view name) {
    bool helpKey = tui::HelpKeyInstalled();
    if (helpKey) tui::RemoveHelpKey();
    tui::RestoreBreakHandlers();
    // A tool that cannot run or fails extracts no description: the archive
    // is then catalogued without one. A stop asked meanwhile stops the creation.
    const int code = dos::RunChild(s.decompressorPath[slot], ExtractionTail(s, slot, path, name), tui::ConfirmChildStop);
    tui::InstallBreakHandlers();
    if (helpKey) tui::InstallHelpKey();
    return code != dos::kChildStopped;
}

// The lines of the first description file the decompressor extracted, then
// every description file removed, so none is read again for another archive.
template <typename EachLine>
void ReadDescription(const settings::Settings& s, std::string_view programDir, EachLine eachLine) {
    for (const std::string& name : DescriptionFileNames(s)) {
        dos::TextFile text;
        if (text.Open(base::JoinPath(programDir, name)) != dos::kOk) continue;
        std::string line;
        while (text.ReadLine(line)) eachLine(line);
        break;
    }
    RemoveStaleDescriptions(s, programDir);
}

// A confirmed abort after a key, for the loops over a directory's entries.
bool AbortAsked() { return tui::KeyWaitingNow() && tui::ConfirmAbort(); }

// A work or index file that cannot be created: the directory is skipped
// after a beep, unless the disk is full, which ends the creation.
void CannotCreate(Creation& creation, int rc) {
    if (rc == dos::kErrDiskFull) StopOnWriteError(creation, rc);
    else tui::Beep();
}

// Reads the list into files, its description lines into work. False, after a
// beep, when the list cannot be opened; false when the work file cannot be made.
bool ParseFilesList(Creation& creation, const ListSource& source, FileList& files, WorkLines& work) {
    dos::TextFile list;
    if (list.Open(source.path) != dos::kOk) {
        tui::Beep();
        return false;
    }
    if (int rc = work.Create(base::JoinPath(creation.programDir, kWorkLines)); rc != dos::kOk) {
        CannotCreate(creation, rc);
        return false;
    }
    PhaseCounter counter("Analyse et Tri en cours : ");
    std::string line;
    bool more = true;
    for (int skip = 1; skip < source.firstLine && (more = list.ReadLine(line)); ++skip) {}
    ListParser parser(files, work, source.marginColumn);
    while (more && list.ReadLine(line))
        if (parser.Feed(line)) counter.Show(static_cast<int32_t>(files.Count()));
    parser.Finish();
    counter.End(static_cast<int32_t>(files.Count()));
    return true;
}

void CheckDirectory(Creation& creation, std::string_view path, FileList& files, WorkLines& work) {
    const auto kChecking = "Contrôle et recherche de nouveaux fichiers... Patientez."_cp;
    const settings::Settings& s = creation.settings;
    ShowLine();
    ShowLine(kChecking);
    int32_t added = 0;
    for (const dos::SearchRec& entry : base::DriveFiles(path)) {
        bool stopped = false;
        int slot = ArchiveSlot(s.decompressorExt, entry.name);
        if (slot >= 0) {
            FileNode* found = files.FindNotBefore(entry.name);
            if (found && found->name == entry.name) {
                found->present = 1;
                found->size = static_cast<int32_t>(entry.size);
                found->dateTime = PackedDateTime(entry);
                found->attributes = entry.attr;
            } else {
                ++added;
                FileNode node;
                node.present = 1;
                node.name = entry.name;
                node.size = static_cast<int32_t>(entry.size);
                node.dateTime = PackedDateTime(entry);
                node.attributes = entry.attr;
                node.descriptionOffset = work.Offset();
                ShowArchiveName(entry.name, false);
                stopped = !RunDecompressor(s, slot, path, entry.name);
                ReadDescription(s, creation.programDir, [&](const std::string& line) {
                    std::string text = WithoutTrailingBlanks(line);
                    if (!text.empty()) work.Append(node, text);
                });
                files.InsertSorted(std::move(node));
                ShowLine();
                ShowLine(kChecking);
            }
        }
        if (stopped || AbortAsked()) {
            creation.continueCreation = false;
            break;
        }
    }
    size_t absent = files.RemoveAbsent();
    ShowLine();
    const std::string found(" fichier(s) trouvé(s)"_cp);
    ShowLine(std::string("Vérification et ajout de nouveaux fichiers   : "_cp) + tui::IntToStr(added) + found);
    ShowLine(std::string("Recherche et suppression de fichiers absents : "_cp) +
             tui::IntToStr(static_cast<int32_t>(absent)) + found);
}

// Counts the directory on the disk: its DirRecord after the last one, then
// the DiskRecord rewritten with the new counts, each reaching the disk before
// the next, so that KORVANE.IDX reads whole whenever the program stops. A
// record that could not be written whole is cut off again, so that nothing
// trails after the disk's block.
int RecordDirectory(Creation& creation, const catalogue::DirRecord& dir) {
    catalogue::DiskRecord counted = creation.disk;
    if (counted.dirCount == INT16_MAX) return dos::kOk;
    uint32_t at = catalogue::DirRecordOffset(creation.diskPosition, static_cast<uint32_t>(counted.dirCount) + 1);
    ++counted.dirCount;
    counted.totalFiles += dir.fileCount;
    dos::File& file = creation.diskIndex;
    int rc = catalogue::WriteDirRecord(file, at, dir);
    if (rc == dos::kOk) rc = file.Commit();
    if (rc == dos::kOk) rc = catalogue::WriteDiskRecord(file, creation.diskPosition, counted);
    if (rc == dos::kOk) rc = file.Commit();
    if (rc != dos::kOk) {
        // Cutting needs no space; where even that fails, the count left in
        // the DiskRecord still ends the disk's block before the stray bytes.
        if (file.Seek(at) == dos::kOk) (void)file.Truncate();
        return rc;
    }
    creation.disk = counted;
    return dos::kOk;
}

// The directory's index file, just created, written whole, or removed again.
int WriteIndexFile(dos::File& index, const std::string& indexPath, std::span<catalogue::FileRecord> records,
                   WorkLines& work) {
    PhaseCounter counter("Indexation en cours     : ");
    int rc = catalogue::WriteDirectoryIndex(index, records, work.File(),
                                            [&](size_t done) { counter.Show(static_cast<int32_t>(done)); });
    counter.End(static_cast<int32_t>(records.size()));
    if (rc == dos::kOk) rc = index.Commit();
    if (int closed = index.Close(); rc == dos::kOk) rc = closed;
    // A part of a file that no record names only takes room.
    if (rc != dos::kOk) (void)dos::DeleteFile(indexPath);
    return rc;
}

void WriteDirectoryIndex(Creation& creation, std::string_view path, FileList& files, WorkLines& work) {
    std::string folder = base::JoinPath(creation.programDir, creation.disk.folder.View());
    catalogue::DirRecord dir;
    dir.name = DirectoryName(path);
    dir.indexName = catalogue::ChooseIndexName(folder);
    dir.fileCount = static_cast<int16_t>(std::min(files.Count(), catalogue::kMaxFilesPerDirectory));
    dir.path = path;

    std::vector<catalogue::FileRecord> records = files.Records();
    if (records.size() > catalogue::kMaxFilesPerDirectory) records.resize(catalogue::kMaxFilesPerDirectory);
    // Descriptions that did not all reach the work file would be lost from the index.
    if (int rc = work.Flush(); rc != dos::kOk) return StopOnWriteError(creation, rc);
    std::string indexPath = base::JoinPath(folder, dir.indexName.View()) + ".IDX";
    dos::File index;
    if (int rc = index.Create(indexPath); rc != dos::kOk) return CannotCreate(creation, rc);
    int rc = WriteIndexFile(index, indexPath, records, work);
    if (rc == dos::kOk && (rc = RecordDirectory(creation, dir)) != dos::kOk) (void)dos::DeleteFile(indexPath);
    if (rc != dos::kOk) StopOnWriteError(creation, rc);
}

}  // namespace

void StopOnWriteError(Creation& creation, int rc) {
    if (creation.writeError == dos::kOk) creation.writeError = rc;
    creation.continueCreation = false;
}

void IndexDirectory(Creation& creation, std::string_view path, const ListSource& list) {
    BeginCreationScreen();
    FileList files;
    WorkLines work;
    if (ParseFilesList(creation, list, files, work)) {
        CheckDirectory(creation, path, files, work);
        WriteDirectoryIndex(creation, path, files, work);
        // Read back whole or not, the work file has served: its close changes nothing.
        (void)work.Close();
        // One left behind is overwritten by the next directory's, and removed by the next creation.
        (void)dos::DeleteFile(base::JoinPath(creation.programDir, kWorkLines));
    }
    if (creation.settings.pauseAfterDosRun) tui::WaitReturnOrClick();
    else tui::FlushKeyboard();
    EndCreationScreen();
}

void AnalyseDirectory(Creation& creation, std::string_view path) {
    BeginCreationScreen();
    std::string listPath = base::JoinPath(creation.programDir, kGeneratedList);
    dos::File list;
    if (int rc = list.Create(listPath); rc != dos::kOk) {
        CannotCreate(creation, rc);
        EndCreationScreen();
        return;
    }
    const settings::Settings& s = creation.settings;
    bool anyArchive = false;
    for (const dos::SearchRec& entry : base::DriveFiles(path)) {
        bool stopped = false;
        int slot = ArchiveSlot(s.decompressorExt, entry.name);
        if (slot >= 0) {
            anyArchive = true;
            ShowArchiveName(entry.name);
            stopped = !RunDecompressor(s, slot, path, entry.name);
            std::string lines = entry.name + "\r\n";
            ReadDescription(s, creation.programDir, [&](const std::string& line) { lines += "\t" + line + "\r\n"; });
            if (int rc = list.Write({reinterpret_cast<const uint8_t*>(lines.data()), lines.size()}); rc != dos::kOk) {
                StopOnWriteError(creation, rc);
                break;
            }
        }
        if (stopped || AbortAsked()) {
            creation.continueCreation = false;
            break;
        }
    }
    if (int rc = list.Close(); rc != dos::kOk) StopOnWriteError(creation, rc);
    if (anyArchive && creation.continueCreation) IndexDirectory(creation, path, {listPath, 9, 1});
    (void)dos::DeleteFile(listPath);   // as the work file of IndexDirectory
    EndCreationScreen();
}

void WalkTree(Creation& creation, std::string_view fullPath) {
    base::TreeWalk walk;
    walk.visit = [&](const base::WalkedDirectory& dir) {
        if (!creation.continueCreation) return false;
        if (!dir.entered) return true;
        if (creation.kind == AnalysisKind::Full) AnalyseDirectory(creation, dir.path);
        else ImportDirectory(creation, dir.path);
        return creation.continueCreation;
    };
    base::WalkTree(fullPath.substr(0, base::kMaxPath), walk);
}

}  // namespace creation

#include "creation/analysis.h"

#include "base/paths.h"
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

bool IsFileEntry(const dos::SearchRec& entry) {
    return (entry.attr & (dos::kAttrDirectory | dos::kAttrLabel)) == 0;
}

int32_t PackedDateTime(const dos::SearchRec& entry) {
    return static_cast<int32_t>((uint32_t{entry.date} << 16) | entry.time);
}

// The decompressor of the archive's slot, run on it for the description files
// only, in the program directory (the current directory), the hooks off.
void RunDecompressor(int slot, std::string_view path, std::string_view name) {
    const settings::Settings& s = settings::Current();
    bool helpKey = tui::HelpKeyInstalled();
    if (helpKey) tui::RemoveHelpKey();
    tui::RestoreBreakHandlers();
    dos::RunChild(s.decompressorPath[slot], ExtractionTail(s, slot, path, name));
    tui::InstallBreakHandlers();
    if (helpKey) tui::InstallHelpKey();
}

// The lines of the first description file the decompressor extracted, then
// every description file removed, so none is read again for another archive.
template <typename EachLine>
void ReadDescription(std::string_view programDir, EachLine eachLine) {
    for (const std::string& name : DescriptionFileNames(settings::Current())) {
        dos::TextFile text;
        if (text.Open(base::JoinPath(programDir, name)) != dos::kOk) continue;
        std::string line;
        while (text.ReadLine(line)) eachLine(line);
        text.Close();
        break;
    }
    RemoveStaleDescriptions(programDir);
}

// A confirmed abort after a key, for the loops over a directory's entries.
bool AbortAsked() { return tui::KeyWaitingNow() && tui::ConfirmAbort(); }

// Reads the list into files, its description lines into work. False, after a
// beep, when the list cannot be opened; false when the work file cannot be made.
bool ParseFilesList(Creation& creation, const ListSource& source, FileList& files, WorkLines& work) {
    dos::TextFile list;
    if (list.Open(source.path) != dos::kOk) {
        tui::Beep();
        return false;
    }
    if (work.Create(base::JoinPath(creation.programDir, kWorkLines)) != dos::kOk) {
        list.Close();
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
    list.Close();
    counter.End(static_cast<int32_t>(files.Count()));
    return true;
}

void CheckDirectory(Creation& creation, std::string_view path, FileList& files, WorkLines& work) {
    const auto kChecking = "Contrôle et recherche de nouveaux fichiers... Patientez."_cp;
    const settings::Settings& s = settings::Current();
    ShowLine();
    ShowLine(kChecking);
    int32_t added = 0;
    dos::DirSearch search;
    for (int rc = search.First(base::JoinPath(path, "*.*"), dos::kAttrAny); rc == dos::kOk; rc = search.Next()) {
        const dos::SearchRec& entry = search.Found();
        int slot = IsFileEntry(entry) ? ArchiveSlot(s.decompressorExt, entry.name) : -1;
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
                RunDecompressor(slot, path, entry.name);
                ReadDescription(creation.programDir, [&](const std::string& line) {
                    std::string text = WithoutTrailingBlanks(line);
                    if (!text.empty()) work.Append(node, text);
                });
                files.InsertSorted(std::move(node));
                ShowLine();
                ShowLine(kChecking);
            }
        }
        if (AbortAsked()) {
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
// the next, so that KORVANE.IDX reads whole whenever the program stops.
void RecordDirectory(Creation& creation, const catalogue::DirRecord& dir) {
    catalogue::DiskRecord& disk = creation.disk;
    if (disk.dirCount == INT16_MAX) return;
    uint32_t at = catalogue::DirRecordOffset(creation.diskPosition, static_cast<uint32_t>(disk.dirCount) + 1);
    if (catalogue::WriteDirRecord(creation.diskIndex, at, dir) != dos::kOk) return;
    creation.diskIndex.Commit();
    ++disk.dirCount;
    disk.totalFiles += dir.fileCount;
    catalogue::WriteDiskRecord(creation.diskIndex, creation.diskPosition, disk);
    creation.diskIndex.Commit();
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
    work.Flush();
    dos::File index;
    if (index.Create(base::JoinPath(folder, dir.indexName.View()) + ".IDX") == dos::kOk) {
        PhaseCounter counter("Indexation en cours     : ");
        catalogue::WriteDirectoryIndex(index, records, work.File(),
                                       [&](size_t done) { counter.Show(static_cast<int32_t>(done)); });
        counter.End(static_cast<int32_t>(records.size()));
        index.Commit();
        index.Close();
    }
    RecordDirectory(creation, dir);
}

}  // namespace

void IndexDirectory(Creation& creation, std::string_view path, const ListSource& list) {
    BeginCreationScreen();
    FileList files;
    WorkLines work;
    if (ParseFilesList(creation, list, files, work)) {
        CheckDirectory(creation, path, files, work);
        WriteDirectoryIndex(creation, path, files, work);
        work.Close();
        dos::DeleteFile(base::JoinPath(creation.programDir, kWorkLines));
    }
    if (settings::Current().pauseAfterDosRun) tui::WaitReturnOrClick();
    else tui::FlushKeyboard();
    EndCreationScreen();
}

void AnalyseDirectory(Creation& creation, std::string_view path) {
    BeginCreationScreen();
    std::string listPath = base::JoinPath(creation.programDir, kGeneratedList);
    dos::File list;
    if (list.Create(listPath) != dos::kOk) {
        tui::Beep();
        EndCreationScreen();
        return;
    }
    const settings::Settings& s = settings::Current();
    bool anyArchive = false;
    dos::DirSearch search;
    for (int rc = search.First(base::JoinPath(path, "*.*"), dos::kAttrAny); rc == dos::kOk; rc = search.Next()) {
        const dos::SearchRec& entry = search.Found();
        int slot = IsFileEntry(entry) ? ArchiveSlot(s.decompressorExt, entry.name) : -1;
        if (slot >= 0) {
            anyArchive = true;
            ShowArchiveName(entry.name);
            RunDecompressor(slot, path, entry.name);
            std::string lines = entry.name + "\r\n";
            ReadDescription(creation.programDir, [&](const std::string& line) { lines += "\t" + line + "\r\n"; });
            list.Write({reinterpret_cast<const uint8_t*>(lines.data()), lines.size()});
        }
        if (AbortAsked()) {
            creation.continueCreation = false;
            break;
        }
    }
    list.Close();
    if (anyArchive && creation.continueCreation) IndexDirectory(creation, path, {listPath, 9, 1});
    dos::DeleteFile(listPath);
    EndCreationScreen();
}

void WalkTree(Creation& creation, std::string_view fullPath) {
    std::string_view path = fullPath.substr(0, base::kMaxPath);
    if (!creation.continueCreation) return;
    if (analysisKind == AnalysisKind::Full) AnalyseDirectory(creation, path);
    else ImportDirectory(creation, path);
    dos::DirSearch search;
    for (int rc = search.First(base::JoinPath(path, "*.*"), dos::kAttrAny); rc == dos::kOk; rc = search.Next()) {
        const dos::SearchRec& entry = search.Found();
        if (!(entry.attr & dos::kAttrDirectory) || entry.name == "." || entry.name == "..") continue;
        // A path cut to its 79 characters would name a directory already
        // walked (and a link back up the tree would never end).
        std::string below = base::JoinPath(path, entry.name);
        if (below.size() <= base::kMaxPath) WalkTree(creation, below);
    }
}

}  // namespace creation

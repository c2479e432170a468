#include "lists/dir_list.h"

#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "dos/files.h"
#include "tui/help.h"
#include "tui/message.h"
#include "tui/text.h"

namespace lists {

namespace key = tui::key;

const std::vector<Heading>& DirHeadings() {
    static const std::vector<Heading> headings = {{4, "Nom"}, {20, "Commentaire"}, {46, "Chemin complet"}, {70, "Nbr"}};
    return headings;
}

std::vector<Column> DirColumns(const catalogue::DirRecord& dir) {
    return {{" " + dir.name.Str(), 9, false},
            {dir.comment.Str(), 25, false},
            {ShortenPath(dir.path.View()), 25, false},
            {tui::IntToStr(dir.fileCount), 5, true}};
}

tui::KeyCode ShowDirList(int x1, int y1, int x2, int y2, std::string_view programDir, uint32_t diskPosition,
                         DirChoice& choice) {
    dos::File file;
    bool readOnly = false;
    if (!OpenCatalogue(file, programDir, 15, readOnly)) return key::Esc;

    catalogue::DiskRecord disk;
    if (catalogue::ReadDiskRecord(file, diskPosition, disk) != dos::kOk) return key::Esc;

    std::vector<DirEntry> dirs;
    ListWindow list(x1, y1, x2, WindowBottom(y1, y2, disk.dirCount), DirHeadings(),
                    [&](int i) { return DirColumns(dirs[i].record); });
    list.BeginLoad(disk.currentEntry, disk.row);
    catalogue::DirWalk walk(file, diskPosition, disk.dirCount);
    DirEntry entry;
    while (walk.Next(entry.record, entry.position)) {
        dirs.push_back(entry);
        list.Loaded(static_cast<int>(dirs.size()));
    }
    list.Restore(disk.currentEntry, disk.row);

    tui::KeyCode result = list.RunKeyLoop([&](int i) {
        DirEntry& dir = dirs[i];
        std::string comment = dir.record.comment.Str();
        list.EditAndStore(13, 25, "Saisissez un nouveau commentaire pour cette rubrique", comment, readOnly, [&] {
            dir.record.comment = comment;
            return catalogue::WriteComment(file, dir.position, dir.record.comment);
        });
    });
    if (result == key::Enter) {
        const DirEntry& dir = dirs[list.Current()];
        choice.directory = dir.record.path.Str();
        choice.indexFile = catalogue::DirectoryIndexPath(programDir, disk.folder.View(), dir.record.indexName.View());
    }

    const auto currentEntry = static_cast<uint16_t>(list.Number());
    const auto row = static_cast<uint8_t>(list.Row());
    list.Close();
    int rc = dos::kOk;
    if (!readOnly && (currentEntry != disk.currentEntry || row != disk.row))
        rc = catalogue::WriteDirListPosition(file, diskPosition, currentEntry, row);
    CloseCatalogue(file, readOnly, rc);
    tui::StatusLine("");
    return result;
}

}  // namespace lists

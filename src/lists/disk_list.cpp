#include "lists/disk_list.h"

#include <functional>

#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "catalogue/remove_disk.h"
#include "dos/files.h"
#include "tui/help.h"
#include "tui/message.h"
#include "tui/text.h"

namespace lists {

namespace key = tui::key;

const std::vector<Heading>& DiskHeadings() {
    static const std::vector<Heading> headings = {{15, "Titre"}, {38, "Label"}, {51, "Date"}, {62, "Nbr"}, {70, "Idx"}};
    return headings;
}

std::vector<Column> DiskColumns(const catalogue::DiskRecord& disk) {
    return {{" " + disk.title.Str(), 31, false},
            {disk.label.Str(), 11, false},
            {disk.date.Str(), 8, true},
            {tui::IntToStr(static_cast<uint16_t>(disk.totalFiles)), 7, true},
            {tui::IntToStr(disk.dirCount), 4, true}};
}

namespace {

// Reads into disks those the header counts that can be read; loaded(n)
// after the n-th, which the list then draws.
void ReadDisks(dos::File& file, const catalogue::IndexHeader& header, std::vector<DiskEntry>& disks,
               const std::function<void(int)>& loaded = {}) {
    disks.clear();
    catalogue::DiskWalk walk(file, header.entryCount);
    DiskEntry entry;
    while (walk.Next(entry.record, entry.position)) {
        disks.push_back(entry);
        if (loaded) loaded(static_cast<int>(disks.size()));
    }
}

}  // namespace

tui::KeyCode ShowDiskList(int x1, int y1, int x2, int y2, std::string_view programDir, uint32_t& position) {
    dos::File file;
    bool readOnly = false;
    if (!OpenCatalogue(file, programDir, 14, readOnly)) return key::Esc;

    catalogue::IndexHeader header;
    header.entryCount = 0;
    bool headerRead = catalogue::ReadHeader(file, header) == dos::kOk;

    std::vector<DiskEntry> disks;
    ListWindow list(x1, y1, x2, WindowBottom(y1, y2, header.entryCount), DiskHeadings(),
                    [&](int i) { return DiskColumns(disks[i].record); });
    list.BeginLoad(header.currentEntry, header.row);
    ReadDisks(file, header, disks, [&](int count) { list.Loaded(count); });
    list.Restore(header.currentEntry, header.row);
    list.AddButton({.col = 61, .row = 24, .caption = "[C]hercher", .action = key::AltC}, key::F5);

    auto editTitle = [&](int i) {
        DiskEntry& disk = disks[i];
        std::string title = disk.record.title.Str();
        list.EditAndStore(2, 30, "Saisissez un nouveau titre pour ce disque", title, readOnly, [&] {
            disk.record.title = title;
            return catalogue::WriteTitle(file, disk.position, disk.record.title);
        });
    };
    auto removeDisk = [&](int i) {
        if (readOnly) {
            tui::Beep();
            tui::StatusNote(catalogue::kReadOnlyStatus);
            return;
        }
        const std::string question = "Supprimer le disque " + disks[i].record.title.Str() + " du catalogue ?";
        if (!tui::MessageBox(tui::BoxKind::Confirm, 0, question)) return;
        const ListPosition after = PositionAfterRemoval({list.Count(), list.Number(), list.Row()});
        const catalogue::ListPlace place{static_cast<uint16_t>(after.number), static_cast<uint8_t>(after.row)};
        if (catalogue::RemoveDisk(programDir, file, disks[i].position, place) != dos::kOk) {
            tui::Beep();
            tui::StatusNote(catalogue::kWriteFailedStatus);
            if (!file.IsOpen()) headerRead = false;   // replaced but not open again: the list can only be left
            return;
        }
        // The blocks after the removed one moved: their positions are read again.
        if (catalogue::ReadHeader(file, header) != dos::kOk) header.entryCount = 0;
        ReadDisks(file, header, disks);
        list.Redraw(RestorePosition(after.number, after.row, static_cast<int>(disks.size()), list.Height()));
    };
    const tui::KeyCode result = list.RunKeyLoop(editTitle, removeDisk);
    if (result == key::Enter) position = disks[list.Current()].position;

    header.currentEntry = static_cast<uint16_t>(list.Number());
    header.row = static_cast<uint8_t>(list.Row());
    list.Close();
    CloseCatalogue(file, readOnly, headerRead && !readOnly ? catalogue::WriteHeader(file, header) : dos::kOk);
    tui::StatusLine("");
    return result;
}

}  // namespace lists

#include "shell/catalogue_search.h"

#include <string>
#include <vector>

#include "browser/browse_logic.h"
#include "browser/catalogue_scan.h"
#include "browser/search.h"
#include "dos/backend.h"
#include "dos/clock.h"
#include "dos/codepage.h"
#include "lists/list_window.h"
#include "tui/areas.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace shell {

namespace {

using namespace dos::literals;
using tui::Palette;
using enum tui::Role;
namespace key = tui::key;

// The reading lists' area inside the desktop frame.
constexpr int kX1 = 3, kY1 = 2, kX2 = 78, kY2 = 22;
constexpr int kHelpTopic = 7;
constexpr int kButtonRow = 24, kCounterCol = 5;
// The columns of a hit's line: title, directory, name, size, description.
constexpr int kTitleWidth = 11, kPathWidth = 14, kNameWidth = 12, kSizeWidth = 7;
constexpr int kExcerptAt = kTitleWidth + kPathWidth + kNameWidth + kSizeWidth + 4 * 3;
constexpr int kExcerptWidth = kX2 - kX1 - 1 - kExcerptAt;
// How often the scan looks at the input and lets the screen follow: the
// terminal is sent what changed at most every 16 ms while work goes on.
constexpr uint64_t kLookEveryMs = 16;

const tui::Area kStop = {.col = 22, .row = kButtonRow, .caption = "  Stop  ", .action = key::Esc,
                         .attr = DefaultButton13};

const std::vector<lists::Heading>& HitHeadings() {
    static const std::vector<lists::Heading> headings = {
        {2, "Disque"}, {15, "Chemin"}, {32, "Fichier"}, {47, "Taille"}, {57, "Description"}};
    return headings;
}

// A path cut from its start to fit its column.
std::string PathToFit(const std::string& path) {
    if (static_cast<int>(path.size()) <= kPathWidth) return path;
    return ".." + path.substr(path.size() - (kPathWidth - 2));
}

std::vector<lists::Column> HitColumns(const browser::CatalogueScan& scan, int i) {
    const browser::CatalogueHit& hit = scan.Hits()[static_cast<size_t>(i)];
    const browser::ScannedDirectory& dir = scan.Directories()[hit.directory];
    auto cut = [](std::string text, int width) {
        text.resize(std::min(text.size(), static_cast<size_t>(width)));
        return text;
    };
    return {{cut(" " + scan.Disks()[dir.disk].title, kTitleWidth), kTitleWidth, false},
            {PathToFit(dir.path), kPathWidth, false},
            {hit.name.Str(), kNameWidth, false},
            {browser::FormatSize(hit.size), kSizeWidth, true},
            {cut(std::string(hit.Excerpt()), kExcerptWidth), kExcerptWidth, false}};
}

void DrawCounter(size_t hits) {
    tui::WriteAt(kCounterCol, kButtonRow, Palette(DefaultButton13), tui::IntToStrWidth(static_cast<int>(hits), 8) + " ");
}

// Row 24 blank, and the shadow "  Stop  " left under it on row 25.
void ClearButtonRow() {
    tui::WriteAt(1, kButtonRow, Palette(MainBackground1), std::string(80, ' '));
    tui::WriteAt(kStop.col, kButtonRow + 1, Palette(MainBackground1), std::string(kStop.caption.size() + 3, ' '));
}

// Esc or a click on "  Stop  " while the scan runs; other keys are dropped.
bool StopAsked() {
    if (!tui::InputPending()) return false;
    bool stop = false;
    while (tui::KeyWaitingNow())
        if (const tui::WholeKey k = tui::ReadWholeKey(); !k.extended && k.code == key::Esc) stop = true;
    if (tui::HitAreas(std::span(&kStop, 1), {.shadow = Palette(MainBackground1)}, {}).area) stop = true;
    return stop;
}

std::string SkippedNote(const browser::CatalogueScan& scan) {
    const browser::ScannedDirectory& dir = scan.Directories()[scan.SkippedDirectory()];
    std::string note = std::string("Index illisible, ignoré : "_cp) + scan.Disks()[dir.disk].title + " " + dir.path;
    if (note.size() > 78) note.resize(78);
    return note;
}

// The scan from the first directory to the last, or until stopped: each hit
// drawn as it comes, the counter beside "  Stop  ". False when stopped.
bool RunScan(browser::CatalogueScan& scan, lists::ListWindow& list, std::string& note) {
    ClearButtonRow();
    DrawCounter(0);
    tui::DrawArea(kStop, {.shadow = Palette(MainBackground1)}, 0);
    tui::FlushKeyboard();
    list.BeginLoad(1, 1);
    uint64_t lastLook = dos::Milliseconds();
    bool firstHit = true, stopped = false;
    for (;;) {
        const browser::CatalogueScan::Event event = scan.Next();
        if (event == browser::CatalogueScan::Event::Done) break;
        if (event == browser::CatalogueScan::Event::Hit) {
            list.Loaded(static_cast<int>(scan.Hits().size()));
        } else if (event == browser::CatalogueScan::Event::Skipped) {
            note = SkippedNote(scan);
            tui::StatusNote(note);
        }
        // The first hit goes to the screen at once.
        if (event == browser::CatalogueScan::Event::Hit && firstHit) {
            firstHit = false;
            DrawCounter(scan.Hits().size());
            (void)dos::Poll(0);
        }
        if (dos::Milliseconds() - lastLook < kLookEveryMs) continue;
        DrawCounter(scan.Hits().size());
        if (StopAsked()) {
            stopped = true;
            break;
        }
        lastLook = dos::Milliseconds();
    }
    DrawCounter(scan.Hits().size());
    list.Restore(1, 1);
    return !stopped;
}

}  // namespace

void SearchCatalogue(std::string_view programDir, const browser::BrowserHooks& hooks) {
    static browser::CatalogueMode mode = browser::CatalogueMode::Text;
    std::string text;
    if (!browser::CatalogueSearchDialog(mode, text)) return;
    browser::CatalogueScan scan(programDir, mode, text);
    bool scanned = false;
    std::string note;   // the last directory skipped
    lists::ListPosition position{0, 1, 1};
    for (;;) {
        tui::SetHelpContext(kX1, kY1, 19, kHelpTopic);
        lists::ListWindow list(kX1, kY1, kX2, kY2, HitHeadings(), [&](int i) { return HitColumns(scan, i); });
        list.SetHighlight([&](int i) {
            const browser::CatalogueHit& hit = scan.Hits()[static_cast<size_t>(i)];
            return std::pair<int, int>(kExcerptAt + hit.markAt, hit.markLength);
        });
        if (!scanned) {
            const bool completed = RunScan(scan, list, note);
            scanned = true;
            if (scan.Hits().empty()) {
                list.Close();
                if (completed) tui::MessageBox(tui::BoxKind::Inform, 0, "Aucun fichier trouvé"_cp);
                return;
            }
        } else {
            list.BeginLoad(position.number, position.row);
            list.Loaded(static_cast<int>(scan.Hits().size()));
            list.Redraw(lists::RestorePosition(position.number, position.row, list.Count(), list.Height()));
        }
        ClearButtonRow();
        DrawCounter(scan.Hits().size());
        tui::DrawOkHelpQuit();
        if (!note.empty()) tui::StatusNote(note);   // over the buttons' shadows
        if (list.RunKeyLoop([](int) {}) != key::Enter) return;
        position = {list.Count(), list.Number(), list.Row()};
        const browser::CatalogueHit& hit = scan.Hits()[static_cast<size_t>(list.Current())];
        list.Close();
        browser::OpenBrowser(scan.IndexPath(hit.directory), scan.Directories()[hit.directory].path, hooks,
                             {.record = hit.record});
    }
}

}  // namespace shell

#include "browser/browser.h"

#include <algorithm>

#include "browser/browse_logic.h"
#include "browser/pane.h"
#include "browser/print.h"
#include "browser/process_files.h"
#include "browser/search.h"
#include "browser/translated_view.h"
#include "catalogue/block_io.h"
#include "dos/clock.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "settings/settings.h"
#include "tui/areas.h"
#include "tui/event.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/scroll_area.h"
#include "tui/text.h"

namespace browser {

using namespace dos::literals;
using tui::Palette;
using enum tui::Role;
namespace key = tui::key;
using tui::Move;

namespace {

constexpr int kRightDragPauseMs = 100;

// The browser's areas in the order its poll walks them: the list's drag zones,
// the four arrows, the marks indicator, the pane, the menu, the buttons.
const tui::Area kListDrags[] = {
    {.kind = tui::AreaKind::Drag, .col = kListLeft, .row = kTopRow, .button = tui::kRightButton, .col2 = kListRight,
     .row2 = kBottomRow},
    {.kind = tui::AreaKind::Drag, .col = kListLeft, .row = kTopRow, .col2 = kListRight, .row2 = kBottomRow},
};
// A left click repeats while held; a right click on the separator's arrows goes to the ends.
const tui::Area kArrows[] = {
    {.kind = tui::AreaKind::Repeat, .col = kSeparatorCol, .row = kTopRow, .action = key::Up},
    {.kind = tui::AreaKind::Repeat, .col = kSeparatorCol, .row = kBottomRow, .action = key::Down},
    {.kind = tui::AreaKind::Repeat, .col = kPaneLeft, .row = kRuleRow, .action = key::Left},
    {.kind = tui::AreaKind::Repeat, .col = kPaneRight, .row = kRuleRow, .action = key::Right},
    {.kind = tui::AreaKind::Click, .col = kSeparatorCol, .row = kTopRow, .action = key::Home,
     .button = tui::kRightButton},
    {.kind = tui::AreaKind::Click, .col = kSeparatorCol, .row = kBottomRow, .action = key::End,
     .button = tui::kRightButton},
};
const tui::Area kMarksIndicator[] = {{.kind = tui::AreaKind::Click, .col = 1, .row = 1, .action = key::Del}};
const tui::Area kPaneAndMenu[] = {
    {.kind = tui::AreaKind::Click, .col = 19, .row = kPaneTop, .action = key::AltR, .col2 = 79,
     .row2 = kPaneTop + kPaneLines - 1},
    {.kind = tui::AreaKind::MenuItem, .col = 23, .row = kTopRow, .caption = "[R]echerche", .action = key::AltR,
     .attr = BrowserMenu11},
    {.kind = tui::AreaKind::MenuItem, .col = 37, .row = kTopRow, .caption = "[T]raduction", .action = key::AltT,
     .attr = BrowserMenu11},
    {.kind = tui::AreaKind::MenuItem, .col = 52, .row = kTopRow, .caption = "I[m]pression", .action = key::AltM,
     .attr = BrowserMenu11},
    {.kind = tui::AreaKind::MenuItem, .col = 67, .row = kTopRow, .caption = "Opt[i]ons", .action = key::AltI,
     .attr = BrowserMenu11},
};
const tui::Area kButtons[] = {
    {.col = 5, .row = kButtonRow, .caption = "[C]hercher", .action = key::AltC},
    {.col = 22, .row = kButtonRow, .caption = "[D]écompacter"_cp, .action = key::AltD},
    {.col = 38, .row = kButtonRow, .caption = "C[o]pier", .action = key::AltO},
    {.col = 49, .row = kButtonRow, .caption = "[S]etup", .action = key::AltS},
    {.col = 59, .row = kButtonRow, .caption = "[A]ide", .action = key::AltA},
    {.col = 68, .row = kButtonRow, .caption = "[Q]uitter", .action = key::AltQ},
};
// "[Q]uitter" also takes the right button: Alt+W, leaving at once.
const tui::Area kQuitRight[] = {
    {.col = 68, .row = kButtonRow, .caption = "[Q]uitter", .action = key::AltW, .button = tui::kRightButton}};

const std::string_view kTable[] = {
    "┌─────────────┬────────┬───────────────────┬─────────┬────┐"_cp,
    "│   Fichier   │ Octets │        Date       │  Heure  │Attr│"_cp,
    "├─────────────┼────────┼───────────────────┼─────────┼────┤"_cp,
    "│             │        │                   │         │    │"_cp,
    "└─────────────┴────────┴───────────────────┴─────────┴────┘"_cp};

}  // namespace

const tui::Area& ButtonArea(BrowserButton button) { return kButtons[static_cast<size_t>(button)]; }
const tui::Area& TranslationItem() { return kPaneAndMenu[2]; }

namespace {

// What one run of the browse loop keeps between passes.
struct Loop {
    const BrowserHooks& hooks;
    int lastNumber = 0;
    bool toLoad = true;
    bool scrollPause = false;
    bool leave = false;
};

BrowserState& S() { return State(); }
const settings::Settings& Set() { return settings::Current(); }

// The buttons, then the read-only note when the file cannot be written: drawn after them so
// that their shadows on row 25 do not cut it.
tui::AreaLook ButtonLook() { return {.shadow = Palette(MainBackground1), .focus = S().selectedButton}; }

void DrawButtons() {
    tui::DrawAreas(kButtons, ButtonLook());
    if (S().readOnly) tui::StatusNote(catalogue::kReadOnlyStatus);
}

// Rows 24 and 25 cleared and the buttons drawn again.
void ClearStatusArea() {
    tui::StatusLine("");
    DrawButtons();
}

void DrawScreen() {
    tui::VerticalLine(kSeparatorCol, kTopRow, kBottomRow, 1, Palette(BrowserMenu11));
    tui::WriteAt(kSeparatorCol, kTopRow, Palette(BrowserMenu11), "\x1E");
    tui::WriteAt(kSeparatorCol, kBottomRow, Palette(BrowserMenu11), "\x1F");
    tui::WriteAt(kPaneLeft, kTopRow, Palette(BrowserMenu11), std::string(kPaneWidth, ' '));
    tui::WriteAt(kPaneLeft, kRuleRow, Palette(BrowserPane23), "\x1B");
    tui::HorizontalLine(22, kRuleRow, 76, 1, Palette(BrowserPane23));
    tui::WriteAt(kPaneRight, kRuleRow, Palette(BrowserPane23), "\x1A");
    tui::DrawAreas(kPaneAndMenu, {.shadow = Palette(MainBackground1)});
    for (int i = 0; i < 5; ++i) tui::WriteAt(kPaneLeft, 18 + i, Palette(BrowserPane23), kTable[i]);
    ClearStatusArea();
}

// The file list as the toolkit's scroll area on the browser's cursor; the
// list is the text window, so that its scrolls move the list's lines only.
tui::ScrollArea ListArea(const BrowserState& s) {
    tui::ScrollArea area(kListLeft, kTopRow, kListRight, kBottomRow,
                         [](int index, int row, bool cursor) { DrawLine(index, row, cursor); });
    area.SetPosition(ListPositionOf(s.Count(), s.current, s.row));
    return area;
}

void TakePosition(BrowserState& s, const tui::ScrollArea& area) {
    s.current = area.Current();
    s.row = area.CursorRow();
}

void DoMove(Move move) {
    BrowserState& s = S();
    tui::ScrollArea area = ListArea(s);
    area.Apply(move);
    TakePosition(s, area);
}

void MoveToFlagged(Flag flag, Seek seek) {
    BrowserState& s = S();
    if (flag == Flag::Marked && s.markedCount == 0) return;
    const std::optional<int> found = FindFlagged(s.files, flag, seek, s.current);
    if (!found) {
        if (seek == Seek::Next || seek == Seek::Previous) tui::Beep();
        return;
    }
    DrawFileLine(false);
    s.current = *found;
    Recentre();
}

// The mouse held down over the list: the cursor follows it, scrolling when it
// leaves the list above or below (from the first column to the separator);
// with Ctrl every line it lands on is toggled. The right button pauses at
// every step.
void DragList(int button, Loop& loop) {
    BrowserState& s = S();
    tui::ScrollArea area = ListArea(s);
    area.Follow(button, {.pauseMs = button == tui::kRightButton ? kRightDragPauseMs : 0,
                         .pauseEachStep = true,
                         .scrollCol1 = 1,
                         .scrollCol2 = kSeparatorCol,
                         .landed = [&s](int index, int row) {
                             s.current = index;
                             s.row = row;
                             if (tui::CtrlDown()) ToggleMark();
                             DrawFileLine(true);
                         }});
    TakePosition(s, area);
    loop.toLoad = true;
}

// A wheel turn over the list, its separator included, moves it as Up and Down do.
bool WheelList(const tui::Event& event, Loop& loop) {
    BrowserState& s = S();
    tui::ScrollArea area = ListArea(s);
    if (!area.Wheel(event, kSeparatorCol)) return false;
    TakePosition(s, area);
    loop.toLoad = true;
    return true;
}

// Ctrl with an arrow: to the marked files.
tui::KeyCode CtrlArrowKey(tui::KeyCode arrow) {
    switch (arrow) {
    case key::Up: return key::CtrlPgUp;
    case key::Down: return key::CtrlPgDn;
    case key::Home: return key::CtrlHome;
    case key::End: return key::CtrlEnd;
    default: return key::None;
    }
}

// A click on an arrow. With Shift it does nothing; with Ctrl it goes to the
// marked files, once for each press. Ctrl and Shift are read once the mouse
// event has come in, so that they are those of the click itself.
tui::KeyCode ArrowClicked(const tui::Event& event, Loop& loop) {
    const tui::AreaHit hit = tui::HitAreas(kArrows, {}, event);
    if (!hit.area) return key::None;
    const bool repeating = hit.area->kind == tui::AreaKind::Repeat;
    if (tui::ShiftDown() || tui::CtrlDown()) {
        if (repeating) tui::Mouse().Armed = false;
        return tui::ShiftDown() ? key::None : CtrlArrowKey(hit.value);
    }
    if (hit.value == key::Up || hit.value == key::Down) loop.scrollPause = true;
    return hit.value;
}

tui::KeyCode Poll(Loop& loop) {
    BrowserState& s = S();
    for (;;) {
        tui::SetHelpContext(20, 2, 19, 2);
        if (s.Number() != loop.lastNumber) {
            InvalidateCaches();
            s.firstColumn = 1;
            s.firstLine = 1;
            loop.lastNumber = s.Number();
        }
        if (loop.toLoad && !(Set().autoTranslation && loop.scrollPause)) {
            Set().autoTranslation ? ShowTranslated(S()) : ShowStored();
            loop.toLoad = false;
        }
        if (loop.scrollPause) {
            dos::Delay(Set().scrollDelay);
            loop.scrollPause = false;
        }
        const tui::Event event = tui::PollEvent();
        if (ScrollPane(s, event) || WheelList(event, loop)) continue;
        tui::KeyCode value = tui::OneByteKey(event);
        if (const tui::AreaHit drag = tui::HitAreas(kListDrags, {}, event); drag.dragged) {
            DragList(drag.area->button, loop);
            continue;
        }
        if (tui::KeyCode v = ArrowClicked(event, loop); v != key::None) value = v;
        if (s.markedCount != 0 && tui::HitAreas(kMarksIndicator, {}, event).area) value = key::Del;
        DictionaryOnRightClick(S());
        auto take = [&value](const tui::AreaHit& hit) {
            if (hit.area) value = hit.value;
        };
        take(tui::HitAreas(kPaneAndMenu, {.shadow = Palette(MainBackground1)}, event));
        take(tui::HitAreas(kButtons, ButtonLook(), event));
        take(tui::HitAreas(kQuitRight, {.shadow = Palette(MainBackground1), .focus = s.selectedButton == 6},
                           event));
        if (value != key::None) return value;
    }
}

void CloseList() {
    BrowserState& s = S();
    if (!s.open) return;
    s.open = false;
    dos::FullScreenWindow();
    int rc = WriteBack(s, Set().keepMarks);
    s.files.clear();
    s.files.shrink_to_fit();
    s.skippedRecords.clear();
    if (int closed = s.index.Close(); rc == dos::kOk && !s.readOnly) rc = closed;
    if (rc != dos::kOk) tui::HeldNote(catalogue::kWriteFailedStatus);
}

void ActOnButton(int n, Loop& loop) {
    S().selectedButton = n;
    DrawButtons();
    switch (n) {
    case 4:
        if (loop.hooks.setupScreen) {
            loop.hooks.setupScreen();
            ClearStatusArea();
        }
        break;
    case 1: NameSearch(S()); break;
    case 2: ProcessFiles(S(), external::Operation::Decompress); break;
    case 3: ProcessFiles(S(), external::Operation::Copy); break;
    case 5: tui::ShowContextHelp(); break;
    default: break;   // 6 nothing
    }
}

void Act(tui::KeyCode value, Loop& loop) {
    BrowserState& s = S();
    const bool shift = tui::ShiftDown();
    loop.toLoad = true;
    switch (value) {
    case key::Tab:
        s.selectedButton = s.selectedButton % 6 + 1;
        DrawButtons();
        break;
    case key::Enter: ActOnButton(s.selectedButton, loop); break;
    case key::CtrlEnter:
        ToggleMark();
        DrawFileLine(true);
        DoMove(Move::Down);
        break;
    case key::Up: DoMove(Move::Up); break;
    case key::Down: DoMove(Move::Down); break;
    case key::PgUp: shift ? MoveToFlagged(Flag::Operation, Seek::Previous) : DoMove(Move::PgUp); break;
    case key::PgDn: shift ? MoveToFlagged(Flag::Operation, Seek::Next) : DoMove(Move::PgDn); break;
    case key::Home: shift ? MoveToFlagged(Flag::Operation, Seek::First) : DoMove(Move::Home); break;
    case key::End: shift ? MoveToFlagged(Flag::Operation, Seek::Last) : DoMove(Move::End); break;
    case key::CtrlHome: MoveToFlagged(Flag::Marked, Seek::First); break;
    case key::CtrlPgUp: MoveToFlagged(Flag::Marked, Seek::Previous); break;
    case key::CtrlPgDn: MoveToFlagged(Flag::Marked, Seek::Next); break;
    case key::CtrlEnd: MoveToFlagged(Flag::Marked, Seek::Last); break;
    case key::Left:
    case key::Right:
        loop.toLoad = false;
        if (value == key::Left && s.firstColumn > 1) --s.firstColumn;
        else if (value == key::Right && s.firstColumn < kMaxFirstColumn) ++s.firstColumn;
        else break;
        RedrawPane();
        break;
    case key::Ins:
        settings::Current().flagCopiedTitles = !Set().flagCopiedTitles;
        RedrawPage();
        break;
    case key::Del: ClearMarks(); break;
    case key::AltR:
    case key::F5:
        s.selectedButton = 1;
        DrawButtons();
        TextSearch(S());
        break;
    case key::AltT:
    case key::F6:
        loop.toLoad = false;
        ToggleTranslation(S());
        break;
    case key::AltM:
    case key::F7:
        PrintDescriptions(S());
        loop.toLoad = false;
        break;
    case key::AltI:
    case key::F8:
        if (loop.hooks.optionsScreen) loop.hooks.optionsScreen();
        RedrawPage();
        DrawButtons();
        break;
    case key::AltC: ActOnButton(1, loop); break;
    case key::AltD: ActOnButton(2, loop); break;
    case key::AltO: ActOnButton(3, loop); break;
    case key::AltS: ActOnButton(4, loop); break;
    case key::AltA: ActOnButton(5, loop); break;
    case key::AltQ:
    case key::Esc:
        s.selectedButton = 6;
        DrawButtons();
        loop.leave = true;
        break;
    case key::AltW:
        if (loop.hooks.askQuit && loop.hooks.askQuit(28)) {
            CloseList();
            if (loop.hooks.exitProgram) loop.hooks.exitProgram();
            loop.leave = true;
        }
        break;
    default: break;   // any other key: the description is drawn again
    }
}

void Browse(const BrowserHooks& hooks) {
    BrowserState& s = S();
    DrawMarksIndicator();
    ClearStatusArea();
    dos::Window(kListLeft, kTopRow, kListRight, kBottomRow);
    Loop loop{hooks};
    while (!loop.leave && s.open) {
        DrawFileLine(true);
        Act(Poll(loop), loop);
    }
}

// The cursor on the file of record r, that file on the top row.
void PutCursorOnRecord(uint32_t r) {
    BrowserState& s = S();
    for (int i = 0; i < s.Count(); ++i)
        if (s.RecordNumber(i) == r) {
            s.current = i;
            InvalidateCaches();
            Recentre();
            return;
        }
}

// Loads the list, drawing the page the header asks for as the files arrive.
bool Load() {
    BrowserState& s = S();
    const int loadTop = s.header.currentEntry - s.header.row + 1;
    int nextRow = kTopRow;
    LoadFiles(s, Set().keepMarks, [&](int count) {
        if (count >= loadTop && nextRow <= kBottomRow) DrawLine(count - 1, nextRow++, false);
    });
    tui::FlushKeyboard();
    if (s.files.empty()) return false;
    RestoreCursor(s);
    if (s.Top() != std::max(loadTop, 1) - 1 || nextRow <= kBottomRow) DrawPage(s.Top());
    return true;
}

}  // namespace

BrowserState& State() {
    static BrowserState state;
    return state;
}

void DrawLine(int index, int screenRow, bool cursor) {
    const BrowserState& s = S();
    if (index < 0 || index >= s.Count()) {
        tui::WriteAt(kListLeft, screenRow, Palette(FileLine4), std::string(15, ' '));
        return;
    }
    const catalogue::FileRecord& file = s.files[static_cast<size_t>(index)];
    const bool marked = file.mark != 0;
    const uint8_t attr =
        cursor ? Palette(marked ? FileMarkedCursor25 : FileCursor7) : Palette(marked ? FileMarked24 : FileLine4);
    const bool flagged = Set().flagCopiedTitles && file.operation != 0;
    const std::string text = FileLineText(file, flagged);
    const uint8_t markAttr = flagged ? Palette(file.operation == 1 ? MarkOne37 : MarkTwo38) : Palette(FileLine4);
    tui::WriteAt(kListLeft, screenRow, markAttr, text.substr(0, 1));
    tui::WriteAt(kListLeft + 1, screenRow, attr, text.substr(1));
}

void DrawFileLine(bool cursor) { DrawLine(S().current, S().row, cursor); }

void DrawPage(int top) {
    for (int row = kTopRow; row <= kBottomRow; ++row) DrawLine(top + row - kTopRow, row, false);
}

void RedrawPage() {
    DrawPage(S().Top());
    DrawFileLine(true);
}

void Recentre() {
    BrowserState& s = S();
    DrawPage(RecentreOn(s.Count(), s.current, s.row).top);
    DrawFileLine(true);
}

void DrawMarksIndicator() {
    tui::WriteAt(1, 1, Palette(DesktopFrame2), S().markedCount > 0 ? "■"_cp : "╔"_cp);
}

void ToggleMark() {
    BrowserState& s = S();
    catalogue::FileRecord& file = s.CurrentFile();
    file.mark = file.mark != 0 ? 0 : 1;
    const auto size = static_cast<uint32_t>(file.size);
    if (file.mark) {
        ++s.markedCount;
        s.markedBytes += size;
    } else {
        --s.markedCount;
        s.markedBytes -= size;
    }
    DrawMarksIndicator();
}

void ClearMarks() {
    BrowserState& s = S();
    if (s.markedCount == 0) return;
    if (!tui::MessageBox(tui::BoxKind::ConfirmAt, 22, "Confirmez la suppression de la sélection multiple"_cp)) return;
    for (catalogue::FileRecord& file : s.files) file.mark = 0;
    s.markedCount = 0;
    s.markedBytes = 0;
    DrawMarksIndicator();
    RedrawPage();
}

void InvalidateCaches() {
    S().stored.valid = false;
    S().translated.valid = false;
}

void WriteDetails() {
    const catalogue::FileRecord& file = S().CurrentFile();
    const uint8_t a = Palette(Value5);
    const auto dateTime = static_cast<uint32_t>(file.dateTime);
    tui::WriteAt(21, kDetailRow, a, tui::PadLeft(file.name.View(), 12));
    tui::WriteAt(35, kDetailRow, a, tui::PadLeft(FormatSize(file.size), 7));
    tui::WriteAt(45, kDetailRow, a, tui::PadLeft(FormatDate(static_cast<uint16_t>(dateTime >> 16)), 17));
    tui::WriteAt(65, kDetailRow, a, FormatTime(static_cast<uint16_t>(dateTime & 0xFFFF)));
    tui::WriteAt(74, kDetailRow, a, FormatAttributes(file.attributes));
}

void WriteCodedLine(int row, std::string_view line, int firstColumn, uint8_t plain, uint8_t highlight,
                    uint8_t third) {
    tui::HideMouse();
    uint8_t attr = plain;
    int position = 0, col = kPaneLeft;
    for (char c : line) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == 1) attr = highlight;
        else if (byte == 2) attr = plain;
        else if (byte == 3) attr = third;
        else if (++position >= firstColumn) tui::PutCell(col++, row, byte, attr);
        if (col > kPaneRight) break;
    }
    for (; col <= kPaneRight; ++col) tui::PutCell(col, row, ' ', plain);
    tui::ShowMouse();
}

namespace {

// The pane's rows from the first line on; the stored view marks the search text.
void DrawPaneLines(const DescriptionCache& cache, bool markSearch) {
    const BrowserState& s = S();
    for (int i = 0; i < kPaneLines; ++i) {
        const int line = s.firstLine - 1 + i;
        const int row = kPaneTop + i;
        if (line < cache.count) {
            const std::string& text = cache.lines[static_cast<size_t>(line)];
            WriteCodedLine(row, markSearch ? MarkSearchText(text, Set().textSearchText) : text, s.firstColumn,
                           Palette(PlainText3), Palette(Translated28), Palette(PlainText3));
        } else {
            WriteCodedLine(row, "", 1, Palette(PlainText3), Palette(Translated28), Palette(PlainText3));
        }
    }
    DrawPaneMarks(s);
}

}  // namespace

void ShowStored() {
    BrowserState& s = S();
    WriteDetails();
    s.showingTranslation = false;
    if (!s.stored.valid) ReadDescription(s.index, s.CurrentFile(), s.stored);
    DrawPaneLines(s.stored, true);
}

void RedrawPane() {
    if (!S().showingTranslation) DrawPaneLines(S().stored, true);
    else if (S().translated.valid) DrawPaneLines(S().translated, false);
    else ShowTranslated(S());   // a translation stopped by a key, or a word added since
}

void OpenBrowser(std::string_view indexPath, std::string_view directory, const BrowserHooks& hooks,
                 const BrowserStart& start) {
    BrowserState& s = S();
    s = BrowserState{};
    s.indexPath = indexPath;
    s.directory = directory;
    DrawScreen();
    if (Set().resetSearch && !start.record) {
        settings::Current().nameSearchText.clear();
        settings::Current().textSearchText.clear();
    }
    switch (OpenIndexFile(s, indexPath)) {
    case OpenResult::CannotOpen:
        tui::MessageBox(tui::BoxKind::InformAt, 35, "Accés au fichier impossible !"_cp);
        break;
    case OpenResult::NotRecognised:
        tui::MessageBox(tui::BoxKind::InformAt, 30, "Le fichier INDEX n'est pas reconnu !");
        break;
    case OpenResult::Ok:
        s.open = true;
        if (Load()) {
            if (start.record) PutCursorOnRecord(*start.record);
            Browse(hooks);
        }
        CloseList();
        break;
    }
    if (hooks.drawDesktop) hooks.drawDesktop();
}

}  // namespace browser

/*
 * Runs the file selector as nested loops: the outer one edits the filter, the one inside it scans
 * the directory and shows the list until a file is chosen or the user goes back. In the list, Poll
 * turns keys and mouse actions into a key, Act carries it out, and its result says whether to
 * stay, scan again or leave. The path, filter and directory state live in the caller's request and
 * are changed there directly, so a rescan needs nothing but another call of Scan. Windows are
 * closed in the reverse order of opening.
 */
#include "tui/file_selector.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "base/paths.h"
#include "dos/clock.h"
#include "dos/codepage.h"
#include "dos/files.h"
#include "dos/printer.h"
#include "dos/video.h"
#include "tui/areas.h"
#include "tui/double_click.h"
#include "tui/editor.h"
#include "tui/list_moves.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace tui {

using namespace dos::literals;

namespace {

// The selector's own looks, the same in colour and monochrome.
constexpr uint8_t kFrameAttr = 0x70;     // also the separators and the arrows
constexpr uint8_t kTextAttr = 0x70;
constexpr uint8_t kEditedAttr = 0x4F;    // the edited text and a file under the highlight
constexpr uint8_t kDirAttr = 0x71;
constexpr uint8_t kDirHighAttr = 0x1F;
constexpr uint8_t kTitleAttr = 0x78;
constexpr uint8_t kBackground = kFrameAttr >> 4;
constexpr uint8_t kBlink = 0x80;

constexpr int kRepeatMs = 100;          // arrows held, right button following the pointer
// Scan codes, compared in Act's extended branch alone: as a plain character 68 is the letter D,
// which goes to the search.
constexpr KeyCode kCtrlF1 = 94, kF10 = 68;

// WriteHot gives the part in brackets its second attribute, so the star alone blinks.
constexpr std::string_view kScanning = "  Analyse en cours ([*])  ";
constexpr std::string_view kNoFile = "      Aucun fichier     ";

constexpr std::array<std::string_view, 11> kKeyHelp = {
    " Défilement clavier      :  Home/PgUp/Haut/Bas/PgDw/Fin"_cp,
    " Défilement souris       :  Clic Gauche/Droit ascenseur"_cp,
    " Défilement accéléré     :  Clic Gauche/Droit sur liste"_cp,
    " Validation sélection    :  Return ou double clic"_cp,
    " Abandon/Appel filtre    :  Esc ou clic fenêtre filtre"_cp,
    " Recherche automatique   :  Caractères clavier"_cp,
    " Efface saisie totale    :  Touche Sup ou défilement"_cp,
    " Efface 1 cara saisie    :  Touche Gauche ou BackSpace"_cp,
    " Restaure saisie         :  Touche Droite ou Touche Ins"_cp,
    " Changement de disque    :  Touche Ctrl+Unité (lettre)"_cp,
    " Impression de la liste  :  Touche F10 (Tableau)"_cp,
};
constexpr std::string_view kDirFilterHelp = " Filtre pour répertoires :  Tab: ("_cp;

bool IsDirectory(const SelectorEntry& e) { return (e.attr & dos::kAttrDirectory) != 0; }
bool IsEsc(WholeKey k) { return !k.extended && k.code == key::Esc; }

void OpenSelectorWindow(int x1, int y1, int x2, int y2, std::string_view title, FrameStyle frame, bool closeBox) {
    OpenWindow(x1, y1, x2, y2,
               {.frame = frame, .frameAttr = kFrameAttr, .title = title, .titleAttr = kTitleAttr,
                .background = kBackground, .shadow = true, .closeBox = closeBox});
}

// How one pass of the list ends.
enum class ListEnd { Chosen, BackToFilter, Rescan };

// One run of the selector. It holds references to the caller's request and result, which must
// outlive it.
class Selector {
public:
    // Brings the request into the form the other methods count on: no trailing backslash, since
    // ScanDirectory joins the mask itself, a folded filter of at most 12 characters, and at least
    // one row.
    Selector(int col, int row, SelectorRequest& request, SelectorEntry& chosen)
        : col_(col), row_(row), req_(request), chosen_(chosen) {
        req_.path = base::StripTrailingBackslash(req_.path);
        req_.filter = UpperFold(req_.filter).substr(0, kFilterMax);
        req_.maxRows = std::max(req_.maxRows, 1);
    }

    // The result stays kSelectorGaveUp unless Browse reports a chosen file; when Browse returns
    // false the filter is edited again.
    KeyCode Run() {
        OpenSelectorWindow(col_, row_, col_ + 28, row_ + 2, " Filtre ", FrameStyle::Single, true);
        KeyCode result = kSelectorGaveUp;
        while (EditFilter()) {
            if (Browse()) {
                result = key::Enter;
                break;
            }
        }
        CloseWindow();
        return result;
    }

private:
    // The filter window's editor; false when it was left with Esc.
    bool EditFilter() {
        // A copy is edited, so leaving with Esc keeps the request's filter as it was.
        std::string text = req_.filter;
        KeyCode k = key::None;
        EditLine(2, 1, static_cast<int>(kFilterMax), static_cast<int>(kFilterMax), kEditedAttr, kEditedAttr, k, text);
        text = UpperFold(text).substr(0, kFilterMax);
        WriteAt(col_ + 2, row_ + 1, kEditedAttr, PadRight(text, static_cast<int>(kFilterMax)));
        if (k != key::Enter) return false;
        req_.filter = text;
        return true;
    }

    // The search windows over the scans of one filter; true when a file was chosen.
    bool Browse() {
        OpenSelectorWindow(col_ + 29, row_, col_ + 31, row_ + 2, "", FrameStyle::Blank, false);
        OpenSelectorWindow(col_ + 30, row_, col_ + 57, row_ + 2, " Cherche ", FrameStyle::Single, false);
        ListEnd end = ListEnd::Rescan;
        // Entering a directory, changing drive and Tab end a list with Rescan and come round here.
        while (end == ListEnd::Rescan) {
            Scan();
            // An empty list never reaches ShowList, so EnterEntry can index the current entry.
            if (entries_.empty()) {
                WaitOnEmpty();
                end = ListEnd::BackToFilter;
                break;
            }
            end = ShowList();
        }
        CloseWindow();
        CloseWindow();
        return end == ListEnd::Chosen;
    }

    void Scan() {
        // Shown first because the scan does not return until it has finished; DrawSearch later
        // covers the same 24 cells.
        WriteHot(col_ + 32, row_ + 1, kTextAttr, kTextAttr | kBlink, kScanning);
        ScanResult scan = ScanDirectory(req_.path, req_.filter, req_.dirsUnfiltered, req_.memory);
        entries_ = std::move(scan.entries);
        if (scan.ranShort) Beep();
        // This empties the text but not the copy kept for restoring, so Ins can bring back a
        // search from the previous directory.
        search_.Clear();
        DrawSearch();
    }

    void DrawSearch() {
        WriteAt(col_ + 32, row_ + 1, kEditedAttr, PadRight(search_.Text(), static_cast<int>(kSearchMax)));
        // Blanks the 12 cells after the search field, where the tail of a notice would otherwise
        // remain.
        WriteAt(col_ + 32 + static_cast<int>(kSearchMax), row_ + 1, kTextAttr, std::string(kSearchMax, ' '));
    }

    // Nothing to list: waits for Esc, a click on the filter window or a right click anywhere.
    void WaitOnEmpty() {
        WriteAt(col_ + 32, row_ + 1, kTextAttr, kNoFile);
        // Keys typed during the scan must not dismiss the notice before it is read.
        FlushKeyboard();
        Beep();
        const Area leaving[] = {
            {.kind = AreaKind::Click, .col = col_, .row = row_, .action = key::Esc, .col2 = col_ + 28, .row2 = row_ + 2},
            kRightClickEsc,
        };
        for (;;) {
            const AreaHit hit = PollAreas(leaving, {});
            if (hit.area || (hit.event.IsKey() && IsEsc(KeyOf(hit.event)))) return;
        }
    }

    // --- The list window -------------------------------------------------

    int FirstRow() const { return row_ + 4; }
    // The list's frame starts at row_ + 3: with row_ = 1 and 12 rows, the entries stand on rows 5
    // to 16.
    int LastRow() const { return row_ + 3 + view_.rows; }
    int RightFrame() const { return col_ + 57; }

    ListEnd ShowList() {
        view_ = SelectorView{static_cast<int>(entries_.size()), std::min<int>(entries_.size(), req_.maxRows), 0, 0};
        const std::string title = " " + UpperFold(req_.path).substr(0, 51) + " ";
        OpenSelectorWindow(col_, row_ + 3, RightFrame(), row_ + view_.rows + 4, title, FrameStyle::Single, true);
        DrawMarks();
        // A click in the previous list must not pair with the first one here as a double click.
        clicks_.Forget();
        ListEnd end = RunList();
        CloseWindow();
        return end;
    }

    // The scroll arrows and the cell that shows the directory filter state.
    void DrawMarks() {
        if (view_.count > view_.rows) {
            WriteAt(RightFrame(), FirstRow(), kFrameAttr, "\x1E");
            WriteAt(RightFrame(), LastRow(), kFrameAttr, "\x1F");
        }
        WriteAt(col_, LastRow(), kFrameAttr, req_.dirsUnfiltered ? "\x12" : "\x17");
    }

    void DrawPage() {
        for (int r = 0; r < view_.rows; ++r) {
            const int index = view_.top + r;
            const int screenRow = FirstRow() + r;
            // A search jump puts its entry on the first row, so a page can run past the end: index
            // 18 of 20 entries in 12 rows leaves ten rows to blank.
            if (index >= view_.count) {
                WriteAt(col_ + 1, screenRow, kTextAttr, std::string(kEntryLineWidth, ' '));
                continue;
            }
            const SelectorEntry& e = entries_[static_cast<size_t>(index)];
            const bool high = index == view_.current;
            const uint8_t attr = IsDirectory(e) ? (high ? kDirHighAttr : kDirAttr) : (high ? kEditedAttr : kTextAttr);
            WriteHot(col_ + 1, screenRow, attr, kFrameAttr, EntryLine(e));
        }
    }

    ListEnd RunList() {
        for (;;) {
            DrawPage();
            bool pressInList = false, repeat = false;
            WholeKey k = Poll(pressInList, repeat);
            // Two presses make a double click when no other input came between them.
            if (!pressInList) clicks_.Forget();
            if (k.code == key::None) continue;
            if (std::optional<ListEnd> end = Act(k)) return *end;
            if (repeat) {
                DrawPage();
                dos::Delay(kRepeatMs);
            }
        }
    }

    // One input: a key, or the key a mouse action stands for; None after the
    // pointer was followed. pressInList is set for a left press over the list.
    WholeKey Poll(bool& pressInList, bool& repeat) {
        const int x1 = col_ + 1, x2 = RightFrame() - 1, arrow = RightFrame();
        const Area list[] = {
            {.kind = AreaKind::Click, .col = col_, .row = LastRow(), .action = key::Tab},
            {.kind = AreaKind::Drag, .col = x1, .row = FirstRow(), .button = kRightButton, .col2 = x2, .row2 = LastRow()},
            {.kind = AreaKind::Drag, .col = x1, .row = FirstRow(), .col2 = x2, .row2 = LastRow()},
        };
        const Area arrows[] = {
            {.kind = AreaKind::Click, .col = arrow, .row = FirstRow(), .action = key::Home, .button = kRightButton},
            {.kind = AreaKind::Repeat, .col = arrow, .row = FirstRow(), .action = key::Up},
            {.kind = AreaKind::Repeat, .col = arrow, .row = LastRow(), .action = key::Down},
            {.kind = AreaKind::Click, .col = arrow, .row = LastRow(), .action = key::End, .button = kRightButton},
        };
        const Area closing[] = {
            {.kind = AreaKind::Click, .col = col_, .row = row_, .action = key::Esc, .col2 = col_ + 28, .row2 = row_ + 2},
            kCloseBoxEsc,
        };
        // The arrows react under the same condition as DrawMarks draws them.
        const bool scrolls = view_.count > view_.rows;
        for (;;) {
            const Event input = PollEvent();
            if (input.IsKey()) return KeyOf(input);
            if (WheelOver(input, x1, FirstRow(), arrow, LastRow())) {
                Wheel(input.steps);
                return {};
            }
            if (const AreaHit hit = HitAreas(list, {}, input); hit.dragged && hit.area->button == kRightButton) {
                Follow(kRightButton, kRepeatMs);
                return {};
            } else if (hit.dragged) {
                pressInList = true;
                if (clicks_.Click(Mouse().ClickCol, Mouse().ClickRow, HundredthsOfDay())) {
                    Mouse().Armed = false;   // the press that chose must not act in the caller's window
                    // Enter takes the current entry, which following the first press has set.
                    return {key::Enter, false};
                }
                Follow(kLeftButton, 0);
                return {};
            } else if (hit.area) {
                return {key::Tab, false};
            }
            if (const AreaHit hit = scrolls ? HitAreas(arrows, {}, input) : AreaHit{}; hit.area) {
                repeat = hit.area->kind == AreaKind::Repeat;
                // The flag is needed: without it Act would take the code of Down for the letter P
                // and search for it.
                return {hit.value, true};
            }
            if (HitAreas(closing, {}, input).area) return {key::Esc, false};
        }
    }

    // While the button stays down the highlight follows the pointer over the
    // rows; above or below the list it scrolls one entry at a time.
    void Follow(int button, int pauseMs) {
        // The range is the whole screen, not the list, because a pointer outside the rows is what
        // makes the list scroll.
        while (MouseDragIn(button, 1, 1, dos::kColumns, dos::kRows)) {
            // A pointer on a blank row fits none of the cases below and leaves the highlight
            // alone: with top 18 and count 20, the third row gives index 20.
            const int row = Mouse().ClickRow;
            const int before = view_.current, beforeTop = view_.top;
            if (row < FirstRow()) {
                Move(SelectorMove::Up);
            } else if (row > LastRow()) {
                Move(SelectorMove::Down);
            } else if (const int index = view_.top + row - FirstRow(); index < view_.count) {
                view_.current = index;
                search_.Clear();
            }
            // Without this a resting pointer would redraw the page on every pass.
            if (view_.current == before && view_.top == beforeTop) continue;
            DrawPage();
            DrawSearch();
            if (pauseMs > 0) dos::Delay(pauseMs);
        }
    }

    // Each step of the wheel moves as Up or Down does, WheelLines times.
    void Wheel(int steps) {
        for (int n = std::abs(steps) * WheelLines(view_.rows); n > 0; --n)
            Move(steps < 0 ? SelectorMove::Up : SelectorMove::Down);
        DrawSearch();
    }

    // A move by hand ends the search, since its text no longer describes the highlighted entry;
    // the callers redraw the field.
    void Move(SelectorMove move) {
        search_.Clear();
        ApplySelectorMove(move, view_);
    }

    // With nothing left in the text no name is below it, so the highlight returns to the first
    // entry.
    void SearchAgain() {
        JumpTo(view_, FindNotBelow(entries_, search_.Text()));
    }

    // Carries out one key; nullopt keeps the list open. Extended keys are handled first and apart
    // because their scan codes overlap the characters.
    std::optional<ListEnd> Act(WholeKey k) {
        if (k.extended) {
            switch (k.code) {
            case key::Home: Move(SelectorMove::Home); break;
            case key::End: Move(SelectorMove::End); break;
            case key::Up: Move(SelectorMove::Up); break;
            case key::Down: Move(SelectorMove::Down); break;
            case key::PgUp: Move(SelectorMove::PgUp); break;
            case key::PgDn: Move(SelectorMove::PgDn); break;
            case key::Left: search_.RemoveLast(); SearchAgain(); break;
            case key::Right: search_.RestoreOne(); SearchAgain(); break;
            case key::Ins: search_.RestoreAll(); SearchAgain(); break;
            case kF10: Print(); break;
            case kCtrlF1: ShowKeyHelp(); break;
            // Del comes here and empties the search, as does any extended key not named above.
            default: search_.Clear(); break;
            }
            DrawSearch();
            return std::nullopt;
        }
        switch (k.code) {
        case key::Enter: return EnterEntry();
        case key::Esc: return ListEnd::BackToFilter;
        case key::Tab:
            req_.dirsUnfiltered = !req_.dirsUnfiltered;
            return ListEnd::Rescan;
        case key::Backspace: search_.RemoveLast(); SearchAgain(); break;
        default:
            // Ctrl with a letter from A to G arrives as 1 to 7: Ctrl+C is 3, and 'A' + 3 - 1 is
            // 'C'.
            if (k.code >= 1 && k.code <= 7) return ChangeDrive(static_cast<char>('A' + k.code - 1));
            if (search_.Type(k.code)) SearchAgain();
            break;
        }
        DrawSearch();
        return std::nullopt;
    }

    std::optional<ListEnd> EnterEntry() {
        const SelectorEntry& e = entries_[static_cast<size_t>(view_.current)];
        if (IsDirectory(e)) {
            req_.path = EnterDirectory(req_.path, e.name);
            return ListEnd::Rescan;
        }
        // The entry that stands for the names left out names no file.
        if (e.name == kErrorEntryName && e.size == 0 && e.time == 0) {
            Beep();
            return std::nullopt;
        }
        chosen_ = e;
        return ListEnd::Chosen;
    }

    std::optional<ListEnd> ChangeDrive(char letter) {
        const std::string root{letter, ':'};
        dos::DirSearch probe;
        // The drive is asked for first, so a missing one is not searched.
        const int rc = dos::DriveExists(letter) ? probe.First(base::JoinPath(root, "*.*"), dos::kAttrAny) : dos::kErrInvalidDrive;
        // A drive with no files is still accepted. The comparison refuses a drive whose root is
        // already listed, while from C:\DOS, Ctrl+C leads to C:.
        if ((rc != dos::kOk && rc != dos::kErrNoMoreFiles) || root == req_.path) {
            Beep();
            return std::nullopt;
        }
        req_.path = root;
        return ListEnd::Rescan;
    }

    void Print() {
        if (!base::PrinterReady(1)) {
            Beep();
            return;
        }
        // Every entry of the scan is printed, not just the rows in view.
        if (!dos::PrinterWrite(SelectorPrintout(req_.path, req_.filter, req_.dirsUnfiltered, entries_))) Beep();
        dos::PrinterClose();
    }

    void ShowKeyHelp() {
        // Frame rows row_ + 3 and row_ + 16 enclose 12 lines: the 11 of kKeyHelp and the one built
        // below.
        OpenSelectorWindow(col_, row_ + 3, RightFrame(), row_ + 16, " Aide ", FrameStyle::Single, true);
        for (size_t i = 0; i < kKeyHelp.size(); ++i)
            WriteAt(col_ + 1, row_ + 4 + static_cast<int>(i), kTextAttr, kKeyHelp[i]);
        std::string last(kDirFilterHelp);
        last += "\x12)non actif  (\x17)actif";
        WriteAt(col_ + 1, row_ + 4 + static_cast<int>(kKeyHelp.size()), kTextAttr, last);
        FlushKeyboard();
        constexpr Area kAnyClick[] = {kLeftClickEnter, kRightClickEsc};
        for (;;) {
            const AreaHit hit = PollAreas(kAnyClick, {});
            if (hit.area || (hit.event.IsKey() && IsEsc(KeyOf(hit.event)))) break;
        }
        CloseWindow();
        // RunList redraws the rows on its next pass, but the arrows and the filter mark are
        // written by DrawMarks alone.
        DrawMarks();
    }

    int col_, row_;
    SelectorRequest& req_;
    SelectorEntry& chosen_;
    std::vector<SelectorEntry> entries_;
    // Indexes into entries_, so ShowList sets it anew after each scan.
    SelectorView view_;
    SearchInput search_;
    ClickTracker clicks_;
};

}  // namespace

// chosen is written just when key ends as Enter; a changed path, filter or directory state stays
// in request after giving up too.
void SelectFile(int col, int row, SelectorRequest& request, SelectorEntry& chosen, KeyCode& key) {
    Selector selector(col, row, request, chosen);
    key = selector.Run();
}

}  // namespace tui

/*
 * Looks up a clicked word and runs the windows that follow, each with its own event loop.
 * OpenDictionaryWindow scans the main dictionary, lets a personal entry override the result, then
 * shows either the translation or the window for an absent word. From the latter the user can type
 * a translation or browse the neighbouring entries. A Session carries the key, the captions and
 * the offsets the scan read; the list needs those offsets to go backwards, so the scan must come
 * first. The loops report by key code: Esc leaves the pane unchanged and its highlight is removed,
 * Enter means that a word was added.
 */
#include "translation/dictionary_window.h"

#include <algorithm>
#include <cstdlib>

#include "dos/clock.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "settings/settings.h"
#include "translation/dictionary.h"
#include "tui/areas.h"
#include "tui/editor.h"
#include "tui/event.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/list_moves.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace translation {

namespace {

using tui::Palette;
using enum tui::Role;
namespace key = tui::key;

constexpr std::string_view kAbsent = "ABSENT DICTIONNAIRE";
constexpr std::string_view kQuit = " Quitte ", kAdd = " Ajoute ", kValidate = " Valide ";
constexpr int kItemCol = 67, kUpperRow = 19, kLowerRow = 21, kLineRow = 20;
constexpr int kMarkerCol = 78, kMarkerRow = 18;
constexpr int kHelpCol = 20, kHelpRow = 2, kHelpHeight = 19, kHelpTopic = 6;
constexpr int kListLeft = 26, kListTop = 5, kListBottom = 15, kListArrowCol = 72;   // the frame around rows 4 to 16

// What the window keeps while it is open.
struct Session {
    // Borrowed, like `word`: both must live until OpenDictionaryWindow returns.
    const DictionaryWindowHooks& hooks;
    std::string_view word;
    std::string key, translation;
    VisitedOffsets visitedOffsets;
    // The index the next entry read will get, so one more than the number stored; the entry the
    // scan stopped at is visitedCount - 1.
    int visitedCount = 1;
    std::string_view lowerCaption = kAdd;
};

tui::WindowLook Look(std::string_view title) {
    // The window's background is bits 4 to 6 of the text attribute, so that the lines written in
    // DefaultButton13 blend in; the mask drops bit 7.
    return {.frame = tui::FrameStyle::Single,
            .frameAttr = Palette(Dialog10),
            .title = title,
            .background = static_cast<uint8_t>((Palette(DefaultButton13) >> 4) & 7),
            .closeBox = true};
}

// The window's two items on the right; the lower one reads " Ajoute " or " Valide ".
tui::Area ItemArea(int row, std::string_view caption, tui::KeyCode action) {
    return {.kind = tui::AreaKind::MenuItem, .col = kItemCol, .row = row, .caption = caption, .action = action,
            .attr = MessageButton16, .pressed = MessageButtonPressed17};
}

// Only paints, hence no action; clicks are answered by the areas that WaitEvent and the list poll.
void DrawItem(int row, std::string_view caption) { tui::DrawArea(ItemArea(row, caption, key::None), {}, 0); }

// A click anywhere on the face of the screen's "[A]ide" button below asks for help as Alt+A does.
tui::Area HelpClick(const DictionaryWindowHooks& hooks) {
    const tui::Area& b = hooks.helpButton;
    // Without a button there is nothing to click, but an area is still returned: WaitEvent counts
    // on this slot being filled.
    if (b.caption.empty()) return {.kind = tui::AreaKind::Click};
    return {.kind = tui::AreaKind::Click, .col = b.col, .row = b.row, .action = key::AltA,
            .col2 = b.col + tui::CaptionWidth(b.caption) + 1};
}


// Enter, Esc, Home or Up; everything else is passed over.
tui::KeyCode WaitEvent(const Session& s, bool listAllowed) {
    // The order matters: the first five are polled in every case, the last two open the list and
    // are left out when it is not allowed. Each action is a key code, so a click and its key take
    // the same path.
    const tui::Area areas[] = {
        HelpClick(s.hooks),
        tui::kCloseBoxEsc,
        tui::kRightClickEsc,
        ItemArea(kUpperRow, kQuit, key::Esc),
        ItemArea(kLowerRow, s.lowerCaption, key::Enter),
        {.kind = tui::AreaKind::Click, .col = kMarkerCol, .row = kMarkerRow, .action = key::Home},
        {.kind = tui::AreaKind::Click, .col = 19, .row = 4, .action = key::Home, .col2 = 79, .row2 = 17},
    };
    // This holds back the clicks only. Home and Up from the keyboard are still returned, and
    // ManualEntry has to deal with them.
    const auto polled = std::span(areas).first(listAllowed ? 7 : 5);
    for (;;) {
        tui::SetHelpContext(kHelpCol, kHelpRow, kHelpHeight, kHelpTopic);
        const tui::AreaHit hit = tui::PollAreas(polled, {});
        if (hit.value == key::AltA) {
            tui::ShowContextHelp();
            continue;
        }
        if (hit.area || hit.value == key::Enter || hit.value == key::Esc || hit.value == key::Home ||
            hit.value == key::Up)
            return hit.value;
    }
}

// The scan of the key, every entry read stored in the visited table.
bool Scan(Session& s) {
    // The first entry of the key's letter gets index 1. The last one stored is the match, the
    // first greater word or the last entry of the data. A key without a letter start stores
    // nothing and leaves the count at 1.
    s.visitedCount = 1;
    return ScanForKey(MainDictionaryBytes(), s.key, s.translation, [&](uint32_t offset) {
        s.visitedOffsets.Put(s.visitedCount++, offset);
    });
}

void Found(const std::string& line) {
    tui::OpenWindow(20, 18, 78, 22, Look(" Traduction "));
    // Centred by its length: "CAT = chat" has 10 characters, so it starts at column 20 + 24 = 44.
    tui::WriteAt(20 + (58 - static_cast<int>(line.size())) / 2, kLineRow, Palette(DefaultButton13), line);
    constexpr tui::Area kLeaving[] = {tui::kRightClickEsc, tui::kCloseBoxEsc};
    for (;;) {
        const tui::AreaHit hit = tui::PollAreas(kLeaving, {});
        if (hit.event.IsKey() || hit.area) break;
    }
    tui::CloseWindow();
    // Keys still waiting are dropped, so they don't act on the pane below.
    tui::FlushKeyboard();
}

bool SharesTwoCharacters(std::string_view english, std::string_view key) {
    // A key of one character is compared by that one alone. For the key CAT, CALL is accepted and
    // COW is not; a word shorter than the compared part never matches.
    size_t n = std::min<size_t>(2, key.size());
    return english.substr(0, n) == key.substr(0, n);
}

// The entries shown, by index: `top` on row 5, at most 11 lines.
struct ListView {
    // `bottom` below `top` means an empty list, which is how it starts.
    int top = 1, bottom = 0;
    int stopIndex = 0;
};

void DrawListLines(const Session& s, const ListView& view) {
    for (int row = kListTop; row <= kListBottom; ++row) {
        int index = view.top + row - kListTop;
        uint32_t offset = 0, next = 0;
        DictionaryEntry entry;
        // Entries are decoded again from their offsets at each drawing; an index without a kept
        // offset gives a blank row.
        bool shown = index <= view.bottom && s.visitedOffsets.Get(index, offset) && ReadDictionaryEntry(offset, entry, next);
        uint8_t attr = index == view.stopIndex ? Palette(Pressed12) : Palette(DefaultButton13);
        if (!shown) {
            // The blanks span columns 27 to 71, the same 45 cells as 21 + 3 + 21 for an entry.
            // They use the plain colour, so no highlight is left on an empty row.
            tui::WriteAt(27, row, Palette(DefaultButton13), std::string(45, ' '));
            continue;
        }
        tui::WriteAt(27, row, attr, tui::PadRight(" " + entry.english, 21));
        tui::WriteAt(48, row, attr, " = ");
        tui::WriteAt(51, row, attr, tui::PadRight(" " + entry.translation, 21));
    }
}

// The entry after `index` in the file, remembered at index + 1.
bool ReadAfter(Session& s, int index, DictionaryEntry& entry) {
    // An entry's end is known only by reading it, so the one at `index` is read first to find
    // where the following one begins. In the second read `offset` merely takes the unneeded end
    // position. The result is stored even if the caller then refuses to show it, which does no
    // harm as long as `bottom` stays.
    uint32_t offset = 0, next = 0;
    if (!s.visitedOffsets.Get(index, offset) || !ReadDictionaryEntry(offset, entry, next)) return false;
    if (!ReadDictionaryEntry(next, entry, offset)) return false;
    s.visitedOffsets.Put(index + 1, next);
    return true;
}

void RunDictionaryList(Session& s) {
    const int keptCount = s.visitedCount;
    tui::OpenWindow(kListLeft, kListTop - 1, kListArrowCol, kListBottom + 1, Look(" Liste "));
    tui::WriteAt(kListArrowCol, kListTop, Palette(Dialog10), "\x18");
    tui::WriteAt(kListArrowCol, kListBottom, Palette(Dialog10), "\x19");
    ListView view;
    view.stopIndex = s.visitedCount - 1;
    // Puts the entry where the scan stopped on the sixth of the 11 rows. After 40 entries read,
    // visitedCount is 41, the stop is 40 and the list starts at 35; after 3 it starts at 1 and the
    // stop is on the third row.
    view.top = std::max(s.visitedCount - 6, 1);
    // Fill the rows from the first shown entry on, storing each offset at its index.
    uint32_t position = 0;
    // Fails when the scan stored nothing; `bottom` then stays 0, the rows are blank and no step is
    // possible.
    if (s.visitedOffsets.Get(view.top, position)) {
        view.bottom = view.top - 1;
        DictionaryEntry entry;
        // The row count is tested before the read, so at most 11 entries are taken. Those past the
        // stop are new to the table. The key's first two characters don't limit this filling, only
        // the steps afterwards.
        for (uint32_t next = 0; view.bottom - view.top + 1 < kListBottom - kListTop + 1 &&
                                ReadDictionaryEntry(position, entry, next);
             position = next)
            s.visitedOffsets.Put(++view.bottom, position);
    }
    DrawListLines(s, view);
    const tui::Area areas[] = {
        HelpClick(s.hooks),
        {.kind = tui::AreaKind::Repeat, .col = kListArrowCol, .row = kListTop, .action = key::Up},
        {.kind = tui::AreaKind::Repeat, .col = kListArrowCol, .row = kListBottom, .action = key::Down},
        tui::kRightClickEsc,
        tui::kCloseBoxEsc,
        ItemArea(kUpperRow, kQuit, key::Esc),
    };
    // One line up or down, while the entries share the key's first two characters.
    auto step = [&s, &view](tui::KeyCode pressed) {
        DictionaryEntry entry;
        uint32_t offset = 0, next = 0;
        // Entries have their lengths in front and can't be walked backwards, so Up relies on the
        // stored offsets. It ends at index 1, the first word of the letter, or where the table no
        // longer holds the offset.
        if (pressed == key::Up && view.top > 1 && s.visitedOffsets.Get(view.top - 1, offset) &&
            ReadDictionaryEntry(offset, entry, next) && SharesTwoCharacters(entry.english, s.key)) {
            --view.top;
            // Keeps at most 11 rows: from 35 to 45, Up gives 34 to 44 and Down gives 36 to 46. A
            // shorter list keeps its other end in place.
            view.bottom = std::min(view.bottom, view.top + kListBottom - kListTop);
            DrawListLines(s, view);
        } else if (pressed == key::Down && view.bottom >= view.top && ReadAfter(s, view.bottom, entry) &&
                   SharesTwoCharacters(entry.english, s.key)) {
            ++view.bottom;
            view.top = std::max(view.top, view.bottom - (kListBottom - kListTop));
            DrawListLines(s, view);
        }
    };
    bool arrowClicked = false;
    for (;;) {
        // Slows a held arrow to the speed set by the user; keys and the wheel are not delayed.
        if (arrowClicked) dos::Delay(settings::Current().scrollDelay);
        tui::SetHelpContext(kHelpCol, kHelpRow, kHelpHeight, kHelpTopic);
        const tui::AreaHit hit = tui::PollAreas(areas, {});
        const tui::KeyCode pressed = hit.value;
        if (pressed == key::AltA) {
            tui::ShowContextHelp();
            continue;
        }
        arrowClicked = hit.area && hit.area->kind == tui::AreaKind::Repeat;
        if (pressed == key::Esc) break;
        if (tui::WheelOver(hit.event, kListLeft, kListTop - 1, kListArrowCol, kListBottom + 1)) {
            const int lines = std::abs(hit.event.steps) * tui::WheelLines(kListBottom - kListTop + 1);
            // Every wheel line goes through `step`, so a large turn stops at the same limits as
            // single keys. Negative steps go up.
            for (int n = 0; n < lines; ++n) step(hit.event.steps < 0 ? key::Up : key::Down);
        } else {
            step(pressed);
        }
    }
    s.visitedCount = keptCount;
    tui::CloseWindow();
}

// The manual entry and its confirmation: Enter once the word is added, Esc,
// or None to wait again with the captions as they stand.
tui::KeyCode ManualEntry(Session& s, int t) {
    // `t` is the distance from column 20 to the place of the translation. The 22 blanks wipe the
    // 19 characters of the absent notice before the input starts there.
    tui::WriteAt(20 + t, kLineRow, Palette(DefaultButton13), std::string(22, ' '));
    // The frame's corner in code page 437 replaces the arrow, since the list can't be opened
    // during the entry.
    tui::WriteAt(kMarkerCol, kMarkerRow, Palette(Dialog10), "\xBF");
    tui::WriteAt(kItemCol, kUpperRow, Palette(Dialog10), tui::PadRight("  Saisie", 10));
    tui::WriteAt(kItemCol, kLowerRow, Palette(Dialog10), tui::PadRight(" Manuelle", 10));
    std::string typed;
    tui::KeyCode ended = key::Esc;
    tui::EditLine(t, 2, static_cast<int>(kFieldMax), 22, Palette(MessageButton16), Palette(DefaultButton13), ended, typed);
    // Esc or an empty input is returned as Esc, which also ends the loop in NotFound and closes
    // the window.
    if (ended != key::Enter || typed.empty()) return key::Esc;
    tui::WriteAt(20 + t, kLineRow, Palette(DefaultButton13), typed);
    s.lowerCaption = kValidate;
    DrawItem(kUpperRow, kQuit);
    DrawItem(kLowerRow, s.lowerCaption);
    tui::KeyCode answer = WaitEvent(s, false);
    // Home and Up become None: the typed text is dropped, NotFound waits again and the next Enter
    // starts a new input.
    if (answer != key::Enter) return answer == key::Esc ? key::Esc : key::None;
    typed.resize(std::min(typed.size(), kFieldMax));
    if (s.hooks.refreshPane) s.hooks.refreshPane(s.word, typed);
    // The folded, cut key is stored, the same form that the lookup uses. The entry must be written
    // before forgetTranslation, so that looking the words up again can find it.
    AppendPersonalEntry({s.key, typed});
    if (s.hooks.forgetTranslation) s.hooks.forgetTranslation();
    return key::Enter;
}

tui::KeyCode NotFound(Session& s, const std::string& line) {
    tui::OpenWindow(20, 18, 78, 22, Look(" Dictionnaire "));
    tui::VerticalLine(65, 19, 21, 1, Palette(Dialog10));
    // Centred in the 46 columns from 20 to the dividing line at 65. "CAT = ABSENT DICTIONNAIRE"
    // has 25 characters, so the shift is 10, the line starts at column 30 and `t` is 3 + 10 + 3 =
    // 16, which puts the translation at column 36.
    const int shift = (46 - static_cast<int>(line.size())) / 2;
    tui::WriteAt(20 + shift, kLineRow, Palette(DefaultButton13), line);
    const int t = static_cast<int>(s.key.size()) + shift + 3;
    DrawItem(kUpperRow, kQuit);
    DrawItem(kLowerRow, s.lowerCaption);
    tui::KeyCode last = key::Esc;
    do {
        // Drawn again on each pass, because ManualEntry puts the frame's corner over it.
        tui::WriteAt(kMarkerCol, kMarkerRow, Palette(InfoHot19), "\x18");
        last = WaitEvent(s, true);
        if (last == key::Enter) last = ManualEntry(s, t);
        if (last == key::Home || last == key::Up) {
            // Enter does nothing while the list is open, so its item is blanked until the list
            // closes. `last` stays Home or Up, so Esc in the list returns here and not to the
            // browser.
            tui::WriteAt(kItemCol, kLowerRow, Palette(Dialog10), std::string(10, ' '));
            RunDictionaryList(s);
            DrawItem(kLowerRow, s.lowerCaption);
        }
    } while (last != key::Esc && last != key::Enter);
    tui::CloseWindow();
    return last;
}

// The clicked word's cells in the pane's plain colour again.
void UnhighlightWord(int cells, uint16_t cellOffset) {
    // The video offset counts two bytes per cell: 1640 is cell 820, column 21 of row 11. The run
    // goes on into the next row and stops at the end of the 80 by 25 screen. Only the colour
    // changes; the characters are read back from the screen.
    int cell = cellOffset / 2;
    tui::HideMouse();
    for (int i = 0; i < cells && cell < 80 * 25; ++i, ++cell) {
        int col = cell % 80 + 1, row = cell / 80 + 1;
        tui::PutCell(col, row, tui::CharAt(col, row), Palette(PlainText3));
    }
    tui::ShowMouse();
}

}  // namespace

void VisitedOffsets::Put(int index, uint32_t offset) {
    // An index that has fallen out of the last 2000 is refused, as its slot now belongs to a newer
    // one. With `highest_` at 2500, index 500 would overwrite 2500. New indexes must follow on by
    // one, since Get can't tell a skipped index from a stored one.
    if (index < 1 || index <= highest_ - kSize) return;
    offsets_[static_cast<size_t>((index - 1) % kSize)] = offset;
    highest_ = std::max(highest_, index);
}

bool VisitedOffsets::Get(int index, uint32_t& offset) const {
    if (index < 1 || index > highest_ || index <= highest_ - kSize) return false;
    offset = offsets_[static_cast<size_t>((index - 1) % kSize)];
    return true;
}

void OpenDictionaryWindow(std::string_view word, uint16_t cellOffset, const DictionaryWindowHooks& hooks, int cells) {
    tui::SetHelpContext(kHelpCol, kHelpRow, kHelpHeight, kHelpTopic);
    // Esc is also the result when the main dictionary doesn't open or a translation was shown, so
    // the highlight is removed then too. Only Enter skips that, and it comes after refreshPane has
    // had its turn.
    tui::KeyCode last = key::Esc;
    if (OpenMainDictionary()) {
        Session s{hooks, word};
        s.key = DictionaryKey(word);
        // Stays in place when neither dictionary has the key, because a failed scan doesn't touch
        // it.
        s.translation = kAbsent;
        // The scan runs in any case: it gives the list its place. The user's own entry wins.
        bool found = Scan(s);
        if (std::string personal; FindPersonalTranslation(s.key, personal)) {
            s.translation = personal;
            found = true;
        }
        const std::string line = s.key + " = " + s.translation;
        if (found) Found(line);
        else last = NotFound(s, line);
    }
    if (last == key::Esc) UnhighlightWord(cells < 0 ? static_cast<int>(word.size()) : cells, cellOffset);
}

}  // namespace translation

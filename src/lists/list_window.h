#pragma once
// The window that both reading lists are built on: the frame with its close
// box and scroll marks, the headings, the list area with its cursor line, the
// moves, the polling of keys and mouse, and editing one field of the current
// line in place. The entries themselves stay with the list that owns them;
// the window asks for the columns of entry i when it draws it.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "dos/files.h"
#include "lists/list_logic.h"
#include "tui/areas.h"
#include "tui/input.h"
#include "tui/scroll_area.h"

namespace lists {

struct Heading {
    int offset;   // from the window's left frame column
    std::string_view text;
};

class ListWindow {
public:
    using ColumnsOf = std::function<std::vector<Column>(int index)>;   // index 0-based

    // Opens the window from (x1, y1) to (x2, bottom) with its headings.
    ListWindow(int x1, int y1, int x2, int bottom, const std::vector<Heading>& headings, ColumnsOf columns);
    ~ListWindow() { Close(); }
    ListWindow(const ListWindow&) = delete;
    ListWindow& operator=(const ListWindow&) = delete;

    // Loading: the saved position says which page to draw as the entries
    // arrive; Loaded is called after each entry is added.
    void BeginLoad(int savedEntry, int savedRow);
    void Loaded(int count);
    bool PageDrawn() const { return nextLoadRow_ > r2_; }
    // After loading: the cursor on the saved entry and line.
    void Restore(int savedEntry, int savedRow);

    int Count() const { return area_.Count(); }
    int Current() const { return area_.Current(); }   // 0-based index of the entry under the cursor
    int Number() const { return area_.Position().number; }
    int Row() const { return area_.Position().row; }   // line within the list area, 1-based
    int CursorRow() const { return area_.CursorRow(); }
    int Height() const { return area_.Height(); }   // lines of the list area

    // Polls until an input arrives and returns it as a KeyCode: a key (the
    // scan code of an extended one), or a mouse event turned into the key it
    // stands for (Alt+O, Alt+A, Alt+Q for the buttons). Moving with the mouse
    // held over the list happens inside the poll.
    tui::KeyCode NextInput();
    // Acts on a moving key; false for any other key.
    bool HandleMove(tui::KeyCode key);

    // The key loop of both lists: moves, Backspace edits the current entry,
    // the Del key (not the "S" that shares its code) removes it when the list
    // gives removeEntry, Enter or "[O]k" chooses it, Esc, the close box or
    // "[Q]uitter" leaves, " [A]ide " shows the help of the context the list
    // set. Returns Enter (never for an empty list) or Esc.
    tui::KeyCode RunKeyLoop(const std::function<void(int index)>& editEntry,
                            const std::function<void(int index)>& removeEntry = {});
    // After the list changed under the window: its page drawn again from the
    // position's top entry, the cursor on the position's line.
    void Redraw(const ListPosition& position);

    // Edits text at window column `col` of the cursor line, prompting on the
    // status line. true when accepted: the text is then folded and cut to width.
    bool EditField(int col, int width, std::string_view prompt, std::string& text);
    // EditField on a catalogue that may be written: on a read-only one a beep
    // and nothing more; an accepted text is stored with `store`, whose failure
    // beeps and says so on row 25.
    void EditAndStore(int col, int width, std::string_view prompt, std::string& text, bool readOnly,
                      const std::function<int()>& store);

    // A button of the list's own beside "[O]k", "[A]ide" and "[Q]uitter":
    // drawn now, and its click, its Alt key or alsoKey (an extended key)
    // ends RunKeyLoop with the button's action.
    void AddButton(const tui::Area& button, tui::KeyCode alsoKey);
    // Cells of an entry's line drawn in the highlight colour: {offset in the
    // line, length}, length 0 for none.
    using HighlightOf = std::function<std::pair<int, int>(int index)>;
    void SetHighlight(HighlightOf highlight) { highlight_ = std::move(highlight); }

    // Puts back what the window covered; the destructor does it when not done.
    void Close();

    void DrawCursorLine() { DrawEntry(Current(), CursorRow(), true); }
    void DrawEntry(int index, int screenRow, bool cursor);

private:
    tui::KeyCode Poll();

    int x1_, y1_, x2_;
    int c1_, c2_, r1_, r2_;
    ColumnsOf columns_;
    HighlightOf highlight_;
    std::optional<tui::Area> button_;
    tui::KeyCode buttonKey_ = tui::key::None;
    tui::ScrollArea area_;
    ClickTracker clicks_;
    int loadTop_ = 1, nextLoadRow_ = 0;
    bool pauseAfterInput_ = false;
    bool lastKeyExtended_ = false;
    bool open_ = true;
};

// A list's start on KORVANE.IDX in programDir: the file opened (for reading
// only when it cannot be written, readOnly then set), the help topic set, the
// buttons on row 24 and the read-only note under them. False when the file
// cannot be read at all.
bool OpenCatalogue(dos::File& file, std::string_view programDir, int helpTopic, bool& readOnly);

// A list done with KORVANE.IDX: the file closed, and a write that failed (rc,
// or the close of a writable file) said on row 25 before the list goes.
void CloseCatalogue(dos::File& file, bool readOnly, int rc);

}  // namespace lists

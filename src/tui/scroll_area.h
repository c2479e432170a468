#pragma once
// The list area of a window that shows one line per entry and scrolls: the
// cursor line, the moves of the keys, filling as entries arrive (the area
// scrolls up once it is full), and the pointer followed while a button is
// held. The entries stay with the caller, which draws entry i on a row when
// asked. The area must be the console's text window or a band of it, so that
// its lines move with the window's line insert and delete.
#include <functional>
#include <optional>

#include "tui/double_click.h"
#include "tui/input.h"
#include "tui/list_moves.h"

namespace tui {

class ScrollArea {
public:
    // index 0-based; an index outside the entries draws an empty line.
    using DrawLine = std::function<void(int index, int screenRow, bool cursor)>;

    ScrollArea(int c1, int r1, int c2, int r2, DrawLine draw);

    int Height() const { return r2_ - r1_ + 1; }
    int Count() const { return position_.count; }
    int Current() const { return position_.number - 1; }   // 0-based
    int CursorRow() const { return r1_ + position_.row - 1; }
    const ListPosition& Position() const { return position_; }
    // For a list that fills or places its page itself; nothing is drawn.
    void SetPosition(const ListPosition& position) { position_ = position; }

    // Entry count - 1 has just been added: it is drawn below the last one, the
    // area scrolling up when full, and the cursor goes onto it.
    void Appended(int count);
    void Apply(Move move);
    // Home, End, Up, Down, PgUp and PgDn move; false for any other key.
    bool HandleMoveKey(KeyCode key);
    void DrawCursor() const;
    void DrawPage(int top) const;
    // While `button` stays down: over a line the cursor goes there, above or
    // below the area it moves one entry per step, pausing pauseMs after each
    // move; outside the area's columns nothing happens.
    void Follow(int button, int pauseMs) { Follow(button, {.pauseMs = pauseMs}); }
    struct FollowRules {
        int pauseMs = 0;
        bool pauseEachStep = false;          // after every step, moved or not
        int scrollCol1 = 0, scrollCol2 = 0;  // where above and below scroll; 0: the area's columns
        // After a step that put the cursor on an entry: moved there, or at the
        // first step pointed at the entry already under the cursor.
        std::function<void(int index, int screenRow)> landed;
    };
    void Follow(int button, const FollowRules& rules);

    // The mouse of a list window on its lines and on its scroll arrows (column
    // arrowCol, on the first and last rows): a left double click on a line is
    // Enter; a button held over the lines is followed (the right one pausing
    // rightPauseMs after each move); a left press on an arrow is Up or Down,
    // with arrowStep set so that the caller pauses before the next step; a right
    // click on an arrow is Home or End. key::None when the pointer was followed,
    // nothing when the mouse did none of these.
    std::optional<KeyCode> ListPointer(ClickTracker& clicks, int arrowCol, int rightPauseMs, bool& arrowStep);
    // Before a list window reads its next input: the cursor line drawn, the
    // first click of a double click forgotten, and after a step of a scroll
    // arrow (arrowStep, then cleared) a pause of pauseMs.
    void BeforeInput(ClickTracker& clicks, bool& arrowStep, int pauseMs) const;

    // A wheel turn over the area's lines, from its first column to lastCol
    // (where its scroll arrows stand): each step moves as Up or Down does,
    // WheelLines times. false when the event is no turn over the area.
    bool Wheel(const Event& e, int lastCol);

private:
    void Scroll(bool up) const;

    int c1_, r1_, c2_, r2_;
    DrawLine draw_;
    ListPosition position_;
};

}  // namespace tui

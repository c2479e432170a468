/*
 * Keeps a cursor line over entries that the caller owns and repaints as little as each move
 * allows. Keys, wheel steps and drags above or below the area go through Apply, which has
 * ApplyMove work out the new position_ and then draws by the kind of effect it reports. A drag
 * over the lines sets position_ directly. position_ counts entries and rows from 1 while draw_
 * takes 0-based indexes; Current and CursorRow convert between them.
 */
#include "tui/scroll_area.h"

#include <algorithm>
#include <cstdlib>

#include "dos/clock.h"
#include "dos/console.h"
#include "dos/video.h"
#include "tui/areas.h"
#include "tui/state.h"

namespace tui {

ScrollArea::ScrollArea(int c1, int r1, int c2, int r2, DrawLine draw)
    : c1_(c1), r1_(r1), c2_(c2), r2_(r2), draw_(std::move(draw)) {}

void ScrollArea::Scroll(bool up) const {
    HideMouse();
    // GotoXY counts rows from the top of the text window, so the screen row is converted first.
    // The line delete or insert then acts on the area's first row.
    dos::GotoXY(1, r1_ - dos::Console().top);
    if (up) dos::DelLine();
    else dos::InsLine();
    ShowMouse();
}

void ScrollArea::Appended(int count) {
    // With r1_ 5 and r2_ 14 the height is 10: the 11th entry scrolls the area, position_ becomes
    // {11, 11, 10} and index 10 is drawn on row 14.
    if (count > Height()) Scroll(true);
    else if (position_.count > 0) draw_(Current(), CursorRow(), false);
    position_ = {count, count, std::min(count, Height())};
    draw_(count - 1, CursorRow(), false);
}

void ScrollArea::DrawCursor() const {
    if (position_.count > 0) draw_(Current(), CursorRow(), true);
}

void ScrollArea::DrawPage(int top) const {
    // top is a 1-based entry number: with top 21 and r1_ 5, row 5 gets index 20. Rows past the
    // last entry are drawn too, which blanks what stood there.
    for (int row = r1_; row <= r2_; ++row) draw_(top - 1 + row - r1_, row, false);
}

void ScrollArea::Apply(Move move) {
    // Taken before ApplyMove changes position_, because the old cursor line is redrawn at its old
    // place.
    const int oldIndex = Current(), oldRow = CursorRow();
    MoveEffect effect = ApplyMove(move, position_, Height());
    switch (effect.kind) {
    case MoveEffect::Kind::None: return;
    case MoveEffect::Kind::Cursor: draw_(oldIndex, oldRow, false); break;
    case MoveEffect::Kind::ScrollUp:
    case MoveEffect::Kind::ScrollDown:
        // The cursor look must go before the scroll; afterwards this entry no longer stands on
        // oldRow.
        draw_(oldIndex, oldRow, false);
        Scroll(effect.kind == MoveEffect::Kind::ScrollUp);
        break;
    case MoveEffect::Kind::Page: DrawPage(effect.top); break;
    }
    DrawCursor();
}

bool ScrollArea::HandleMoveKey(KeyCode k) {
    const std::optional<Move> move = MoveForKey(k);
    if (move) Apply(*move);
    return move.has_value();
}

bool ScrollArea::Wheel(const Event& e, int lastCol) {
    if (!WheelOver(e, c1_, r1_, lastCol, r2_)) return false;
    const Move move = e.steps < 0 ? Move::Up : Move::Down;
    // Two steps with WheelLines giving 3 make six single moves. The turn counts as handled even if
    // the list could not move.
    for (int n = std::abs(e.steps) * WheelLines(Height()); n > 0; --n) Apply(move);
    return true;
}

void ScrollArea::Follow(int button, const FollowRules& rules) {
    const LiveLooks following;
    const int scroll1 = rules.scrollCol1 != 0 ? rules.scrollCol1 : c1_;
    const int scroll2 = rules.scrollCol2 != 0 ? rules.scrollCol2 : c2_;
    // The drag range is the whole screen, so following continues while the pointer is outside the
    // area.
    for (bool first = true; MouseDragIn(button, 1, 1, dos::kColumns, dos::kRows); first = false) {
        const int col = Mouse().ClickCol, row = Mouse().ClickRow;
        const int before = position_.number;
        bool landed = false;
        if (row < r1_ || row > r2_) {
            if (col >= scroll1 && col <= scroll2) Apply(row < r1_ ? Move::Up : Move::Down);
            landed = position_.number != before;
        } else if (col >= c1_ && col <= c2_) {
            // The row distance from the cursor gives the entry: with entry 12 on row 7, pointing
            // at row 9 gives 14. A blank row below the last entry gives a target past count and is
            // ignored.
            const int target = position_.number + (row - CursorRow());
            landed = target >= 1 && target <= position_.count && (target != position_.number || first);
            if (landed && target != position_.number) {
                // Drawn while Current and CursorRow still name the old line. The target is already
                // on a visible row, so nothing scrolls.
                draw_(Current(), CursorRow(), false);
                position_.number = target;
                position_.row = row - r1_ + 1;
                DrawCursor();
            }
        }
        if (landed && rules.landed) rules.landed(Current(), CursorRow());
        const bool moved = position_.number != before;
        if ((moved || rules.pauseEachStep) && rules.pauseMs > 0) dos::Delay(rules.pauseMs);
    }
}

std::optional<KeyCode> ScrollArea::ListPointer(ClickTracker& clicks, int arrowCol, int rightPauseMs,
                                               bool& arrowStep) {
    const Area areas[] = {
        {.kind = AreaKind::Drag, .col = c1_, .row = r1_, .button = kRightButton, .col2 = c2_, .row2 = r2_},
        {.kind = AreaKind::Drag, .col = c1_, .row = r1_, .col2 = c2_, .row2 = r2_},
        {.kind = AreaKind::Click, .col = arrowCol, .row = r1_, .action = key::Home, .button = kRightButton},
        {.kind = AreaKind::Click, .col = arrowCol, .row = r2_, .action = key::End, .button = kRightButton},
        {.kind = AreaKind::Repeat, .col = arrowCol, .row = r1_, .action = key::Up},
        {.kind = AreaKind::Repeat, .col = arrowCol, .row = r2_, .action = key::Down},
    };
    const AreaHit hit = HitAreas(areas, {}, {});
    if (!hit.area) return std::nullopt;
    if (hit.dragged && hit.area->button == kRightButton) {
        Follow(kRightButton, rightPauseMs);
        return key::None;
    }
    if (hit.dragged) {
        // A press that does not complete a double click falls through to Follow, which puts the
        // cursor on the line under the pointer.
        if (clicks.Click(Mouse().ClickCol, Mouse().ClickRow, HundredthsOfDay())) {
            Mouse().Armed = false;   // the press that chose must not act on what opens next
            return key::Enter;
        }
        Follow(kLeftButton, 0);
        return key::None;
    }
    if (hit.area->kind == AreaKind::Repeat) arrowStep = true;
    return hit.value;
}

void ScrollArea::BeforeInput(ClickTracker& clicks, bool& arrowStep, int pauseMs) const {
    // Drawn before the pause, so the line an arrow step reached is visible while it lasts.
    DrawCursor();
    clicks.Forget();
    if (arrowStep) {
        dos::Delay(pauseMs);
        arrowStep = false;
    }
}

}  // namespace tui

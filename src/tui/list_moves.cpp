/*
 * Maps navigation keys to moves and works out the new cursor position together with the screen
 * work it calls for. ApplyMove updates the caller's position and draws nothing, so the caller must
 * carry out the returned effect. A move that cannot be made returns the default effect,
 * Kind::None, with the position untouched.
 */
#include "tui/list_moves.h"

#include <algorithm>

#include "tui/input.h"

namespace tui {

std::optional<Move> MoveForKey(uint8_t scan) {
    switch (scan) {
    case key::Home: return Move::Home;
    case key::Up: return Move::Up;
    case key::Down: return Move::Down;
    case key::PgUp: return Move::PgUp;
    case key::PgDn: return Move::PgDn;
    case key::End: return Move::End;
    default: return std::nullopt;
    }
}

int WheelLines(int height) { return height > 3 ? 3 : 1; }

MoveEffect ApplyMove(Move move, ListPosition& p, int height) {
    using Kind = MoveEffect::Kind;
    const bool atLastLine = p.number >= p.count && p.row == height;
    // Shows the page from `top` with the cursor on the last line that holds an entry.
    auto pageToLast = [&](int top) {
        int last = std::min(top + height - 1, p.count);
        p.number = last;
        p.row = last - top + 1;
        return MoveEffect{Kind::Page, top};
    };
    switch (move) {
    case Move::Home:
        if (p.number < 2) return {};
        p.number = 1;
        p.row = 1;
        return {Kind::Page, 1};
    case Move::Up:
        if (p.number < 2) return {};
        --p.number;
        if (p.row == 1) return {Kind::ScrollDown, 0};
        --p.row;
        return {Kind::Cursor, 0};
    case Move::Down:
        if (p.count < p.number + 1) return {};
        ++p.number;
        if (p.row >= height) return {Kind::ScrollUp, 0};
        ++p.row;
        return {Kind::Cursor, 0};
    case Move::PgUp: {
        if (p.number < 2) return {};
        // Below the first line, PgUp goes to the top of the same page. From the first line it
        // keeps one entry of overlap: number 20 at height 10 gives top 11, so entry 20 becomes the
        // last line.
        int top = p.row != 1 ? p.Top() : std::max(1, p.number - (height - 1));
        p.number = top;
        p.row = 1;
        return {Kind::Page, top};
    }
    case Move::PgDn: {
        if (atLastLine || p.count == 0) return {};
        int top = p.row == height ? p.number : p.Top();
        // Pulls the top back so that the last page is full: count 25, height 10 and top 20 give
        // top 16.
        if (p.count - top < height - 1) top = std::max(1, p.count - (height - 1));
        return pageToLast(top);
    }
    case Move::End:
        if (atLastLine || p.count == 0) return {};
        return pageToLast(std::max(1, p.count - (height - 1)));
    }
    return {};
}

}  // namespace tui

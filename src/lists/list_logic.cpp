#include "lists/list_logic.h"

#include <algorithm>

#include "tui/text.h"

namespace lists {

// A negative count read from a damaged record counts as none.
int WindowBottom(int y1, int y2, int count) { return std::min(y1 + std::max(count, 0) + 3, y2); }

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
        int top = p.row != 1 ? p.Top() : std::max(1, p.number - (height - 1));
        p.number = top;
        p.row = 1;
        return {Kind::Page, top};
    }
    case Move::PgDn: {
        if (atLastLine || p.count == 0) return {};
        int top = p.row == height ? p.number : p.Top();
        if (p.count - top < height - 1) top = std::max(1, p.count - (height - 1));
        return pageToLast(top);
    }
    case Move::End:
        if (atLastLine || p.count == 0) return {};
        return pageToLast(std::max(1, p.count - (height - 1)));
    }
    return {};
}

ListPosition RestorePosition(int savedEntry, int savedRow, int count, int height) {
    ListPosition p;
    p.count = count;
    p.number = std::clamp(savedEntry, 1, std::max(count, 1));
    p.row = std::clamp(savedRow, 1, std::max(1, std::min(height, p.number)));
    return p;
}

bool ClickTracker::Click(int col, int row, int64_t hundredths) {
    bool dbl = col + row == lastSum_ && lastTime_ + 30 > hundredths;
    lastSum_ = col + row;
    lastTime_ = hundredths;
    return dbl;
}

std::string ShortenPath(std::string_view path) {
    std::string_view rest = path.size() > 3 ? path.substr(3) : std::string_view{};
    if (rest.size() <= 25) return std::string(rest);
    return ".." + std::string(rest.substr(rest.size() - 23));
}

std::string FormatLine(const std::vector<Column>& columns, int width, std::vector<int>* separators) {
    static constexpr char kBar = '\xB3';
    std::string line;
    if (separators) separators->clear();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            line += ' ';
            if (separators) separators->push_back(static_cast<int>(line.size()));
            line += kBar;
            line += ' ';
        }
        const Column& c = columns[i];
        line += c.alignRight ? tui::PadLeft(c.text, c.width) : tui::PadRight(c.text, c.width);
    }
    line += ' ';
    if (static_cast<int>(line.size()) > width) line.resize(width);
    if (separators)
        std::erase_if(*separators, [&](int at) { return at >= width; });
    return line;
}

}  // namespace lists

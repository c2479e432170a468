#include "lists/list_logic.h"

#include <algorithm>

#include "tui/text.h"

namespace lists {

// A negative count read from a damaged record counts as none.
int WindowBottom(int y1, int y2, int count) { return std::min(y1 + std::max(count, 0) + 3, y2); }

ListPosition RestorePosition(int savedEntry, int savedRow, int count, int height) {
    ListPosition p;
    p.count = count;
    p.number = std::clamp(savedEntry, 1, std::max(count, 1));
    p.row = std::clamp(savedRow, 1, std::max(1, std::min(height, p.number)));
    return p;
}

ListPosition PositionAfterRemoval(const ListPosition& before) {
    ListPosition p = before;
    p.count = std::max(before.count - 1, 0);
    if (p.count == 0) return {0, 1, 1};
    if (before.number >= before.count) {
        p.number = p.count;
        p.row = std::max(before.row - 1, 1);
    }
    return p;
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

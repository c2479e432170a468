/*
 * Does the selector's work that needs no screen: a scan filters and sorts a directory into
 * entries, and other functions turn those entries into lines, search them, move a view over them
 * or print them. The search and the moves deal in 0-based indexes into the scan's vector.
 * EntryLine serves both the list and the printout, which strips the marks meant for the screen.
 */
#include "tui/file_selector_logic.h"

#include <algorithm>

#include "base/paths.h"
#include "dos/codepage.h"
#include "dos/dosdate.h"
#include "dos/files.h"
#include "tui/text.h"

namespace tui {

using namespace dos::literals;

namespace {

bool IsDirectory(const SelectorEntry& e) { return (e.attr & dos::kAttrDirectory) != 0; }

// Name and extension as the 8 + 3 columns show them; "." and ".." stand whole.
void SplitName(std::string_view name, std::string& base, std::string& ext) {
    size_t dot = name.find('.');
    // Without the test for 0, ".." would give an empty name and the extension "." instead of
    // itself.
    if (dot == 0 || dot == std::string_view::npos) {
        base = std::string(name.substr(0, 8));
        ext.clear();
        return;
    }
    base = std::string(name.substr(0, std::min<size_t>(dot, 8)));
    ext = std::string(name.substr(dot + 1, 3));
}

std::string Attributes(uint8_t attr) {
    std::string s;
    s += (attr & dos::kAttrArchive) ? 'A' : '.';
    s += (attr & dos::kAttrReadOnly) ? 'R' : '.';
    s += (attr & dos::kAttrHidden) ? 'H' : '.';
    s += (attr & dos::kAttrSystem) ? 'S' : '.';
    return s;
}

bool ByName(const SelectorEntry& a, const SelectorEntry& b) {
    // std::string compares its chars as unsigned bytes, a proper prefix first.
    return a.name < b.name;
}

}  // namespace

ScanResult ScanDirectory(std::string_view path, std::string_view filter, bool dirsUnfiltered, size_t freeBytes) {
    ScanResult result;
    dos::DirSearch search;
    // The search takes every name and the filter is applied below, so that directories can be let
    // through without matching it.
    for (int rc = search.First(base::JoinPath(path, "*.*"), dos::kAttrAny); rc == dos::kOk; rc = search.Next()) {
        const dos::SearchRec& f = search.Found();
        if ((f.attr & dos::kAttrLabel) || f.name == ".") continue;
        const bool dir = (f.attr & dos::kAttrDirectory) != 0;
        if (!(f.name == ".." || (dir && dirsUnfiltered) || MatchMask(f.name, filter))) continue;
        // With freeBytes 10090 two entries fit: the third finds 10090 <= 10030 + 30 * 2 and ends
        // the scan.
        if (freeBytes <= kReserveBytes + kEntryCost * result.entries.size()) {
            result.ranShort = true;
            break;
        }
        result.entries.push_back({f.name, f.attr, f.size, static_cast<uint32_t>(f.date) << 16 | f.time});
    }
    std::sort(result.entries.begin(), result.entries.end(), ByName);
    // Added after the sort, so it stays last; its zero size and time are how EnterEntry knows it
    // from a file of that name.
    if (result.ranShort) result.entries.push_back({std::string(kErrorEntryName), 0, 0, 0});
    return result;
}

std::string EntryLine(const SelectorEntry& e) {
    // The brackets take no column: 13 + 11 + 4 + 10 + 6 for the fields and 4 * 3 for the bars make
    // 56.
    static const std::string kBar = " [\xB3] ";
    std::string base, ext;
    SplitName(e.name, base, ext);
    const dos::DateParts d = dos::UnpackDosDate(static_cast<uint16_t>(e.time >> 16));
    const dos::TimeParts t = dos::UnpackDosTime(static_cast<uint16_t>(e.time & 0xFFFF));
    std::string line = " " + PadRight(base, 8) + " " + PadRight(ext, 3);
    line += kBar + PadLeft(IsDirectory(e) ? "Rep" : GroupThousands(static_cast<int32_t>(e.size)), 11);
    line += kBar + Attributes(e.attr);
    line += kBar + ZeroPad(d.day, 2) + "." + ZeroPad(d.month, 2) + "." + ZeroPad(d.year, 4);
    line += kBar + ZeroPad(t.hour, 2) + ":" + ZeroPad(t.minute, 2) + " ";
    return line;
}

bool SearchInput::Type(uint8_t ch) {
    const uint8_t upper = static_cast<uint8_t>(UpperFold(std::string(1, static_cast<char>(ch)))[0]);
    // Letters are folded before the test, so 33 to 96 covers them; space, control codes and 123 to
    // 127 are refused.
    if (!((upper > 32 && upper <= 96) || upper >= 128)) return false;
    // A thirteenth character is dropped but still counts as accepted.
    if (text_.size() < kSearchMax) text_ += static_cast<char>(upper);
    // Typing after an erasure forgets the erased tail; RemoveLast and Clear leave last_ alone so
    // that it can be restored.
    last_ = text_;
    return true;
}

void SearchInput::RemoveLast() {
    if (!text_.empty()) text_.pop_back();
}

void SearchInput::RestoreOne() {
    // With last_ "README" and text_ "RE" this gives "REA".
    if (text_.size() < last_.size() && last_.compare(0, text_.size(), text_) == 0) text_ = last_.substr(0, text_.size() + 1);
}

int FindNotBelow(const std::vector<SelectorEntry>& entries, std::string_view key) {
    if (entries.empty()) return 0;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const SelectorEntry& e) {
        return !(std::string_view(e.name) < key);
    });
    return it == entries.end() ? static_cast<int>(entries.size()) - 1 : static_cast<int>(it - entries.begin());
}

void ApplySelectorMove(SelectorMove move, SelectorView& v) {
    if (v.count <= 0) return;
    const int last = v.count - 1;
    switch (move) {
    case SelectorMove::Home: v.current = 0; v.top = 0; break;
    case SelectorMove::End: v.current = last; v.top = std::max(0, v.count - v.rows); break;
    case SelectorMove::Up: v.current = std::max(0, v.current - 1); break;
    case SelectorMove::Down: v.current = std::min(last, v.current + 1); break;
    case SelectorMove::PgUp:
        v.current = std::max(0, v.current - v.rows);
        v.top = std::max(0, v.top - v.rows);
        break;
    case SelectorMove::PgDn:
        v.current = std::min(last, v.current + v.rows);
        // The outer max keeps top from moving back after a jump near the end: count 20, rows 12
        // and top 18 give min(30, 8) = 8, and top stays 18.
        v.top = std::max(v.top, std::min(v.top + v.rows, v.count - v.rows));
        break;
    }
    // Whatever the move did, top <= current < top + rows holds after these two lines.
    if (v.current < v.top) v.top = v.current;
    if (v.current >= v.top + v.rows) v.top = v.current - v.rows + 1;
}

void JumpTo(SelectorView& v, int index) {
    v.current = std::clamp(index, 0, std::max(v.count - 1, 0));
    v.top = v.current;
}

std::string EnterDirectory(std::string_view path, std::string_view name) {
    if (name == "..") {
        // C:\DOS becomes C:, and a path without a backslash is returned unchanged.
        size_t at = path.rfind('\\');
        return std::string(at == std::string_view::npos ? path : path.substr(0, at));
    }
    return base::JoinPath(path, name).substr(0, base::kMaxPath);
}

std::string SelectorPrintout(std::string_view path, std::string_view filter, bool dirsUnfiltered,
                             const std::vector<SelectorEntry>& entries) {
    static const std::string kEnd = "\r\n";
    const std::string rule(kEntryLineWidth, '\xC4');
    std::string out = kEnd;
    out += std::string("Répertoire : "_cp) + std::string(path) + kEnd;
    out += "Filtre     : " + std::string(filter) + (dirsUnfiltered ? "  (non " : "  (") + std::string("actif pour répertoires)"_cp) + kEnd;
    out += rule + kEnd;
    for (const SelectorEntry& e : entries) {
        std::string line = EntryLine(e);
        // The brackets are marks for WriteHot and would appear on paper.
        std::erase_if(line, [](char c) { return c == '[' || c == ']'; });
        std::replace(line.begin(), line.end(), '\0', ' ');
        out += line + kEnd;
    }
    out += rule + kEnd;
    return out;
}

}  // namespace tui

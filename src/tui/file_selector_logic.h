#pragma once
// The screen-free parts of the file selector: the scan of a directory into
// its sorted list of entries, the line shown for an entry, the incremental
// search input, the highlight's moves, the paths of directory and drive
// changes, and the printout of the list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tui {

struct SelectorEntry {
    std::string name;     // as the directory search returns it
    uint8_t attr = 0;
    uint32_t size = 0;
    uint32_t time = 0;    // packed DOS date (high word) and time (low word)
};

constexpr size_t kFilterMax = 12;
constexpr size_t kSearchMax = 12;
constexpr int kEntryLineWidth = 56;

// The memory the scan may take, as the DOS heap would give it: every entry
// costs kEntryCost bytes, and at kReserveBytes or less left the list stops.
constexpr size_t kEntryCost = 30;
constexpr size_t kReserveBytes = 10030;
constexpr size_t kSelectorHeap = 8u << 20;
constexpr std::string_view kErrorEntryName = "(ERREUR)";

struct ScanResult {
    std::vector<SelectorEntry> entries;   // sorted by name, "(ERREUR)" last when memory ran short
    bool ranShort = false;
};

// Lists path (no trailing backslash): ".." always, every other directory when
// dirsUnfiltered, and the names that match the filter; volume labels and "."
// never. A directory that cannot be read gives an empty list.
ScanResult ScanDirectory(std::string_view path, std::string_view filter, bool dirsUnfiltered,
                         size_t freeBytes = kSelectorHeap);

// The 56 columns of an entry, with each "│" between "[" and "]" so that
// WriteHot draws the separators in their own colour.
std::string EntryLine(const SelectorEntry& entry);

// The incremental search: typed characters, and the last input for restoring.
class SearchInput {
public:
    const std::string& Text() const { return text_; }
    bool Type(uint8_t ch);        // false for a character that is not searched
    void RemoveLast();
    void RestoreOne();
    void RestoreAll() { text_ = last_; }
    void Clear() { text_.clear(); }

private:
    std::string text_, last_;
};

// The first entry whose name is not below key (byte order), or the last one.
int FindNotBelow(const std::vector<SelectorEntry>& entries, std::string_view key);

// The highlight: the current entry and the entry on the first row, 0-based.
struct SelectorView {
    int count = 0;
    int rows = 1;
    int current = 0;
    int top = 0;
};

enum class SelectorMove { Home, End, Up, Down, PgUp, PgDn };
void ApplySelectorMove(SelectorMove move, SelectorView& view);
void JumpTo(SelectorView& view, int index);   // index current and on the first row

// The path after entering name from path: ".." removes the last component.
std::string EnterDirectory(std::string_view path, std::string_view name);

// What goes to the printer for the list, lines ended by CR LF.
std::string SelectorPrintout(std::string_view path, std::string_view filter, bool dirsUnfiltered,
                             const std::vector<SelectorEntry>& entries);

}  // namespace tui

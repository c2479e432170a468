#pragma once
// The browser's rules that need no screen: opening and loading a directory
// index file into the state, reading a description, the moves of the cursor
// and the searches by flag, the texts of the detail table, the search-text
// marking of a pane line, and writing the state back into the file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser.h"
#include "tui/list_moves.h"

namespace browser {

enum class OpenResult { Ok, CannotOpen, NotRecognised };

// Opens the file for reading and writing, or for reading only when that is
// all it allows, and reads and checks the header.
OpenResult OpenIndexFile(BrowserState& state, std::string_view path);

// Reads the header's count of records in file order into state.files; a
// record that cannot be read is left out. Marks are kept only with keepMarks.
// appended(n) is called each time the list has grown to n files. Running out
// of memory stops the loading with the files read so far.
void LoadFiles(BrowserState& state, bool keepMarks, const std::function<void(int count)>& appended = {});

// The cursor taken back from the header: the saved entry within the list, its
// row within the page and not above the first file.
void RestoreCursor(BrowserState& state);

// The lines of a file's description as stored, all of them (up to 255), each cut to 128
// characters. A line that cannot be read ends the description there.
void ReadDescription(dos::File& file, const catalogue::FileRecord& record, DescriptionCache& cache);

// The browser's cursor (current: a file index from 0, row: a screen row) as
// a position of the toolkit's list on the page of 21 rows, and a move of it.
tui::ListPosition ListPositionOf(int count, int current, int row);
tui::MoveEffect MoveCursor(tui::Move move, int count, int& current, int& row);

// The current file on the top row, or when fewer than 21 files follow from it, the last page.
struct PageTop {
    int top = 0;   // the index of the file drawn on the top row
};
PageTop RecentreOn(int count, int current, int& row);

// Searches by flag: files whose mark is set, or whose operation flag is not 0.
enum class Flag { Marked, Operation };
enum class Seek { First, Previous, Next, Last };
std::optional<int> FindFlagged(const std::vector<catalogue::FileRecord>& files, Flag flag, Seek seek, int current);

// A list line: the operation mark and " " + the name padded to 14 columns.
std::string FileLineText(const catalogue::FileRecord& file, bool showOperation);

// The detail values.
std::string FormatSize(int32_t size);          // at most 7 characters
std::string FormatDate(uint16_t date);         // "28 Octobre 1994", empty for a month outside 1..12
std::string FormatTime(uint16_t time);         // "21h 23m"
std::string FormatAttributes(uint16_t attributes);   // ".R.."

// The line with a code byte 1 before and 2 after every occurrence of the
// search text, found in its accent-folded upper-case copy.
std::string MarkSearchText(std::string_view line, std::string_view searchText);

// Position, flags and (with keepMarks) marks into the open file, each at its
// record's place; nothing for a file opened read-only. Returns a DOS error code.
[[nodiscard]] int WriteBack(BrowserState& state, bool keepMarks);

}  // namespace browser

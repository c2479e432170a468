#pragma once
// The file browser: the files of one catalogued directory in a column, the
// description of the current one in the pane beside it, its details below.
// One browser is open at a time; the search, printing, translation and the
// runs of external programs are handed its state (the open list, its cursor
// and its caches) and act on it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"
#include "dos/files.h"
#include "tui/areas.h"

namespace browser {

// Screen geometry.
constexpr int kListLeft = 2, kListRight = 17;   // operation mark, blank, name padded to 14
constexpr int kTopRow = 2, kBottomRow = 22;      // list rows
constexpr int kPageLines = kBottomRow - kTopRow + 1;
constexpr int kSeparatorCol = 18;
constexpr int kPaneLeft = 20, kPaneRight = 78, kPaneWidth = 59;
constexpr int kPaneTop = 4, kPaneLines = 14;     // rows 4 to 17
constexpr int kRuleRow = 3, kDetailRow = 21;
constexpr int kButtonRow = 24;
constexpr int kMaxFirstColumn = 255;
constexpr size_t kCachedChars = 128;             // of each description line
constexpr int kMaxDescriptionLines = 255;        // a record's line count is one byte

// The buttons of row 24 and the menu item "[T]raduction" as the browser polls
// them; the windows over the browser (the search's pause, the dictionary
// window) answer the same ones.
enum class BrowserButton { Search, Decompress, Copy, Setup, Help, Quit };
const tui::Area& ButtonArea(BrowserButton button);
const tui::Area& TranslationItem();

// The lines of one view of the current file's description, all of them: the
// pane shows kPaneLines of them from the state's first line.
struct DescriptionCache {
    std::vector<std::string> lines;   // count lines
    int count = 0;
    bool valid = false;
};

// The open browser. Files are the directory's FileRecords in file order with
// their names unscrambled; a position in the list is an index into `files`.
struct BrowserState {
    std::vector<catalogue::FileRecord> files;
    // Record numbers of the records that could not be read, ascending: the
    // files after one of them stand one record further on in the file.
    std::vector<uint32_t> skippedRecords;
    int current = 0;             // index of the file under the cursor
    int row = kTopRow;           // screen row of the cursor line, kTopRow..kBottomRow
    int markedCount = 0;
    uint32_t markedBytes = 0;    // sum of the marked files' sizes, 32-bit as stored
    dos::File index;             // the directory index file, open while browsing
    bool readOnly = false;       // opened for reading only: nothing is written back
    catalogue::IndexHeader header;
    std::string indexPath;       // the directory index file
    std::string directory;       // where the catalogued files lie (D:\FILES\GAMES)
    int firstColumn = 1;         // first character of each pane line shown, 1..255
    int firstLine = 1;           // the description line on the pane's top row, from 1
    DescriptionCache stored, translated;
    bool showingTranslation = false;
    int selectedButton = 1;      // bottom button 1..6
    bool open = false;

    int Count() const { return static_cast<int>(files.size()); }
    int Number() const { return current + 1; }                 // 1-based
    int Top() const { return current - (row - kTopRow); }      // index of the file on the top row
    catalogue::FileRecord& CurrentFile() { return files[static_cast<size_t>(current)]; }
    // Where file i stands in the index file (0-based record number).
    uint32_t RecordNumber(int i) const;
};

// The open browser's state, for the browser's own drawing and for the tests.
BrowserState& State();

// What the browser needs of the screens above it.
struct BrowserHooks {
    std::function<bool(int col)> askQuit;   // Alt+W: true when the program is to end
    std::function<void()> exitProgram;      // the single exit, after the list is closed
    std::function<void()> drawDesktop;      // when the browser ends
    std::function<void()> setupScreen;      // "[S]etup"
    std::function<void()> optionsScreen;    // "Opt[i]ons"
};

// Where the browser opens other than where it was left: with the cursor on
// the file of a record number (0-based, in file order), the search texts kept.
struct BrowserStart {
    std::optional<uint32_t> record;
};

// Opens the browser on indexPath (the directory's files lie in directory),
// runs it until Esc or "[Q]uitter", writes the position, marks and flags back
// and redraws the desktop.
void OpenBrowser(std::string_view indexPath, std::string_view directory, const BrowserHooks& hooks,
                 const BrowserStart& start = {});

// The drawing the other tools of the browser call.
void DrawFileLine(bool cursor);                 // the current file on the cursor row
void DrawLine(int index, int screenRow, bool cursor);   // blank past the last file
void DrawPage(int top);                         // 21 rows from file `top`
void RedrawPage();                              // the page in place, cursor line included
void Recentre();                                // the current file on the top row, or the last page
void ToggleMark();                              // the current file's mark, the counts, the indicator
void ClearMarks();                              // after confirmation
void DrawMarksIndicator();
void ShowStored();                              // the pane: stored description of the current file
void RedrawPane();                              // the view that is showing, from its cache
void WriteDetails();                            // row 21: name, size, date, time, attributes
void InvalidateCaches();                        // the current file changed

// A pane line at column 20 of `row`: code bytes 1, 2 and 3 switch to the
// highlight, plain and third attribute and take no column; characters before
// firstColumn are skipped; the 59 columns are filled with blanks.
void WriteCodedLine(int row, std::string_view line, int firstColumn, uint8_t plain, uint8_t highlight,
                    uint8_t third);

}  // namespace browser

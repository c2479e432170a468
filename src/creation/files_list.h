#pragma once
// The sorted list of one directory's archives while it is indexed, and the
// reading of a files list into it. Description lines never stay in memory:
// they go to the work file KORVAN2.$$$ as a length byte and the text, and
// each entry keeps only the offset of its first line and its line count.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"
#include "dos/files.h"

namespace creation {

constexpr size_t kMaxNameLength = 12;   // longer names from a list are cut
constexpr uint8_t kMaxLines = 255;      // the line count is one byte: later lines are dropped

struct FileNode {
    uint8_t present = 0;       // 1 once found in the directory
    std::string name;          // at most 12 characters
    int32_t size = 0;
    int32_t dateTime = 0;      // packed DOS time in the low word, date in the high word
    uint16_t attributes = 0;
    uint32_t descriptionOffset = 0;   // in KORVAN2.$$$
    uint8_t lineCount = 0;
};

// Kept sorted by name at all times: names compare byte by byte as unsigned
// values, a proper prefix first, case mattering. A name already listed keeps
// its first entry. Insertions and look-ups cost log n, so reading a list of
// n lines costs n log n, never n squared.
class FileList {
public:
    // The first entry whose name is not smaller than key, else the last one;
    // nullptr for an empty list.
    FileNode* FindNotBefore(std::string_view key);
    // Adds the node (its name cut to 12 characters) unless that name is
    // listed already; false then.
    bool InsertSorted(FileNode node);
    // Removes the entry of that name; false when there is none.
    bool RemoveByName(std::string_view name);
    // Removes every entry not found in the directory; their number.
    size_t RemoveAbsent();

    size_t Count() const { return nodes_.size(); }
    bool Empty() const { return nodes_.empty(); }
    // The entries in name order, as the directory index file's records.
    std::vector<catalogue::FileRecord> Records() const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, FileNode, std::less<>> nodes_;
};

// KORVAN2.$$$: description lines appended one after another, written in
// large blocks; Flush before the file is read back.
class WorkLines {
public:
    int Create(std::string_view path);
    uint32_t Offset() const { return offset_; }
    // Appends the line (cut to 255 characters) as a line of the node, unless
    // the node has 255 lines already.
    void Append(FileNode& node, std::string_view text);
    int Flush();
    dos::File& File() { return file_; }
    int Close();

private:
    dos::File file_;
    std::vector<uint8_t> pending_;
    uint32_t offset_ = 0;
    int rc_ = dos::kOk;
};

// One line of a files list taken apart: the name is the text before the
// first blank; the description is the text from the margin column on when
// the name is shorter than that column, else nothing.
struct FileLine {
    std::string name;
    std::string description;
};
FileLine SplitFileLine(std::string_view line, uint8_t marginColumn);

// Text from the 1-based column to the end, trailing blanks removed.
std::string FromColumn(std::string_view line, uint8_t column);
std::string WithoutTrailingBlanks(std::string_view text);

// Reads a files list line by line, names folded to upper case as DOS folds
// them (the directory search gives them so), after its lines before the first file
// line were skipped: the first line read is a file line whatever it holds,
// later lines are continuations when they begin with a blank, skipped when
// empty, and start the next file otherwise. TABs count as 8 blanks.
class ListParser {
public:
    ListParser(FileList& list, WorkLines& work, uint8_t marginColumn);
    // True when the line began a new file and the one before it was inserted.
    bool Feed(std::string_view rawLine);
    void Finish();   // inserts the last file

private:
    void Start(std::string_view line);

    FileList& list_;
    WorkLines& work_;
    uint8_t margin_;
    bool haveCurrent_ = false;
    FileNode current_;
};

}  // namespace creation

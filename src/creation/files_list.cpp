/*
 * Turns the lines of a files list into entries sorted by name and a work file of their
 * descriptions. ListParser holds one entry open at a time: Feed adds continuation lines to it and
 * inserts it when the next file line arrives, and Finish must be called to insert the last.
 * WorkLines buffers the text and counts offsets as if it were already written, so an entry can be
 * given its offset before any flush.
 */
#include "creation/files_list.h"

#include <algorithm>

#include "dos/names.h"
#include "tui/text.h"

namespace creation {

FileNode* FileList::FindNotBefore(std::string_view key) {
    // Without this test the step back from end() below would be undefined on an empty map.
    if (nodes_.empty()) return nullptr;
    auto it = nodes_.lower_bound(key);
    if (it == nodes_.end()) --it;
    return &it->second;
}

bool FileList::InsertSorted(FileNode node) {
    // Cut before the key is copied, so key and node name agree. Two names with the same first 12
    // characters therefore count as duplicates.
    if (node.name.size() > kMaxNameLength) node.name.resize(kMaxNameLength);
    std::string key = node.name;
    return nodes_.try_emplace(std::move(key), std::move(node)).second;
}

bool FileList::RemoveByName(std::string_view name) {
    auto it = nodes_.find(name);
    if (it == nodes_.end()) return false;
    nodes_.erase(it);
    return true;
}

size_t FileList::RemoveAbsent() {
    return std::erase_if(nodes_, [](const auto& entry) { return entry.second.present == 0; });
}

std::vector<catalogue::FileRecord> FileList::Records() const {
    std::vector<catalogue::FileRecord> records;
    records.reserve(nodes_.size());
    for (const auto& [name, node] : nodes_) {
        catalogue::FileRecord r;
        r.name = name;
        r.size = node.size;
        r.dateTime = node.dateTime;
        r.attributes = node.attributes;
        r.descriptionOffset = static_cast<int32_t>(node.descriptionOffset);
        r.lineCount = node.lineCount;
        records.push_back(r);
    }
    return records;
}

std::vector<std::string> FileList::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : nodes_) names.push_back(entry.first);
    return names;
}

int WorkLines::Create(std::string_view path) {
    pending_.clear();
    offset_ = 0;
    rc_ = dos::kOk;
    return file_.Create(path);
}

void WorkLines::Append(FileNode& node, std::string_view text) {
    // Stopping here keeps the one-byte count from wrapping to 0.
    if (node.lineCount >= kMaxLines) return;
    if (text.size() > tui::kMaxText) text = text.substr(0, tui::kMaxText);
    // The cut above makes the size fit in one byte. "abc" is stored as 3 and its text, so the
    // offset grows by 4.
    pending_.push_back(static_cast<uint8_t>(text.size()));
    pending_.insert(pending_.end(), text.begin(), text.end());
    offset_ += static_cast<uint32_t>(text.size() + 1);
    ++node.lineCount;
    if (pending_.size() >= 64 * 1024) Flush();
}

int WorkLines::Flush() {
    // After a first failure nothing more is written, but the buffer is still emptied; the error is
    // kept for each later Flush and for Close.
    if (!pending_.empty() && rc_ == dos::kOk) rc_ = file_.Write(pending_);
    pending_.clear();
    return rc_;
}

int WorkLines::Close() {
    int rc = Flush();
    int closed = file_.Close();
    return rc != dos::kOk ? rc : closed;
}

std::string WithoutTrailingBlanks(std::string_view text) {
    size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

std::string FromColumn(std::string_view line, uint8_t column) {
    // Columns count from 1, so column 14 is index 13; column 0 is read as column 1.
    size_t from = column > 0 ? column - 1u : 0u;
    return from < line.size() ? WithoutTrailingBlanks(line.substr(from)) : std::string();
}

FileLine SplitFileLine(std::string_view line, uint8_t marginColumn) {
    FileLine split;
    split.name = std::string(line.substr(0, std::min(line.find(' '), line.size())));
    // With margin 14, "A.ZIP" has 5 characters and its description starts at index 13. With margin
    // 10, a 12-character name reaches past the margin and gets no description.
    if (split.name.size() < marginColumn) split.description = FromColumn(line, marginColumn);
    return split;
}

ListParser::ListParser(FileList& list, WorkLines& work, uint8_t marginColumn)
    : list_(list), work_(work), margin_(marginColumn) {}

void ListParser::Start(std::string_view line) {
    FileLine split = SplitFileLine(line, margin_);
    current_ = FileNode{};
    // DOS names have one case: a list's "bfds11.zip" is the directory's
    // BFDS11.ZIP, and a second line naming it in another case is a duplicate.
    current_.name = dos::DosUpper(split.name);
    // Taken before the append, so it points at the length byte of the first line.
    current_.descriptionOffset = work_.Offset();
    if (!split.description.empty()) work_.Append(current_, split.description);
    haveCurrent_ = true;
}

bool ListParser::Feed(std::string_view rawLine) {
    std::string line = tui::ExpandTabs(rawLine);
    if (!haveCurrent_) {
        Start(line);
        return false;
    }
    if (line.empty()) return false;
    // A line of blanks is not empty: it is stored as a description line of length 0 and counted.
    if (line[0] == ' ') {
        work_.Append(current_, FromColumn(line, margin_));
        return false;
    }
    list_.InsertSorted(std::move(current_));
    Start(line);
    return true;
}

void ListParser::Finish() {
    if (haveCurrent_) list_.InsertSorted(std::move(current_));
    haveCurrent_ = false;
}

}  // namespace creation

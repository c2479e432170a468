#include "listing.h"

#include <charconv>

namespace dostools {
namespace {

// The Unix mode string that follows the DOS letters in "Attributes", when
// the archive keeps one: "A_ -rw-r--r--", "D drwxr-xr-x", " lrwxrwxrwx".
bool UnixModeIsRegular(std::string_view attributes) {
    size_t blank = attributes.rfind(' ');
    std::string_view mode = blank == std::string_view::npos ? attributes : attributes.substr(blank + 1);
    if (mode.size() != 10) return true;
    return mode[0] == '-' || mode[0] == 'd';
}

}  // namespace

bool ParseListing(std::string_view text, std::vector<Member>& members) {
    members.clear();
    size_t start = text.find("\n----------\n");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start + 12);
    bool inBlock = false;
    Member current;
    auto finish = [&] {
        if (inBlock) members.push_back(current);
        inBlock = false;
        current = {};
    };
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            finish();
            continue;
        }
        size_t eq = line.find(" = ");
        std::string_view key = line.substr(0, eq == std::string_view::npos ? line.size() : eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : line.substr(eq + 3);
        if (eq == std::string_view::npos && line.ends_with(" =")) key = line.substr(0, line.size() - 2);
        if (key == "Path") {
            if (inBlock) return false;
            inBlock = true;
            current.path = value;
        } else if (!inBlock) {
            // Only a closing error section may follow the last block.
            if (key.starts_with("Errors") || key.starts_with("Warnings") || key.starts_with("Open")) break;
            return false;
        } else if (key == "Folder") {
            current.folder = value == "+";
        } else if (key == "Size") {
            std::from_chars(value.data(), value.data() + value.size(), current.size);
        } else if (key == "Attributes") {
            current.regular = UnixModeIsRegular(value);
        } else if (key == "Encrypted") {
            current.encrypted = value == "+";
        } else if (key == "Symbolic Link" || key == "Hard Link") {
            if (!value.empty()) current.regular = false;
        }
    }
    finish();
    return true;
}

}  // namespace dostools

/*
 * Turns the settings and DOS paths into what an analysis needs: the slot of an archive's
 * decompressor, its command tail, the description files to read back, and a directory's short
 * name.
 */
#include "base/paths.h"
#include "creation/command_lines.h"

#include <algorithm>


namespace creation {

int ArchiveSlot(const ArchiveExtensions& extensions, std::string_view fileName) {
    // The extension keeps its dot and is compared case-sensitively, so a slot must hold the dot
    // too.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return -1;
    const std::string_view extension = fileName.substr(dot);
    for (int slot = 0; slot < 3; ++slot)
        if (!extensions[slot].empty() && extension == extensions[slot]) return slot;
    return -1;
}

// The slot indexes the parameters unchecked, so callers must first rule out ArchiveSlot's -1.
std::string ExtractionTail(const settings::Settings& s, int slot, std::string_view dir, std::string_view fileName) {
    return s.decompressorParams[slot] + " " + base::JoinPath(dir, fileName) + " " + s.descriptionFileNames;
}

std::vector<std::string> DescriptionFileNames(const settings::Settings& s) {
    std::vector<std::string> names;
    std::string_view rest = s.descriptionFileNames;
    while (!rest.empty()) {
        size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        // After the last name find gives npos, which remove_prefix must not receive.
        size_t end = std::min(rest.find(' '), rest.size());
        names.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return names;
}

std::string DirectoryName(std::string_view path) {
    size_t slash = path.rfind('\\');
    if (slash == std::string_view::npos) return {};
    std::string_view last = path.substr(slash + 1);
    // D:\FILES\LONGNAMES.OLD gives LONGNAME.
    return std::string(last.substr(0, std::min({last.find('.'), last.size(), size_t{8}})));
}

}  // namespace creation

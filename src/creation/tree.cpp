#include "creation/tree.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/tree_walk.h"

namespace creation {

namespace {

constexpr std::string_view kBranch = "\xC3", kLastBranch = "\xC0", kDash = "\xC4";
constexpr std::string_view kGoesOn = "\xB3 ", kEnded = "  ";

bool AnyArchive(const std::vector<std::string>& files, const ArchiveExtensions& extensions) {
    return std::any_of(files.begin(), files.end(),
                       [&](const std::string& file) { return ArchiveSlot(extensions, file) >= 0; });
}

class TreeReader {
public:
    explicit TreeReader(const TreeReading& reading) : reading_(reading) {}

    std::vector<TreeLine> Read(std::string_view drive) {
        base::TreeWalk walk{.maxPath = kMaxTreePath};
        walk.visit = [this](const base::WalkedDirectory& dir) { return Visit(dir); };
        base::WalkTree(drive, walk);
        return std::move(lines_);
    }

private:
    // One line per directory, drawn under its parent's branch; a directory
    // the walk is already inside shows as a line of its own, without a sub-tree.
    bool Visit(const base::WalkedDirectory& dir) {
        if (dir.depth == 0) {
            Add({AnyArchive(dir.files, reading_.extensions), " [" + dir.path + "]", dir.path});
            return true;
        }
        if (reading_.stopRequested && reading_.stopRequested()) return false;
        lastAt_.resize(static_cast<size_t>(dir.depth));
        lastAt_.back() = dir.last;
        std::string prefix;
        for (size_t level = 0; level + 1 < lastAt_.size(); ++level) prefix += lastAt_[level] ? kEnded : kGoesOn;
        const std::string name = dir.path.substr(dir.path.rfind('\\') + 1);
        Add({AnyArchive(dir.files, reading_.extensions),
             " " + prefix + std::string(dir.last ? kLastBranch : kBranch) + std::string(kDash) + "[" + name + "]",
             dir.path});
        return true;
    }

    void Add(TreeLine line) {
        if (line.display.size() > kMaxTreeDisplay) line.display.resize(kMaxTreeDisplay);
        lines_.push_back(std::move(line));
        if (reading_.added) reading_.added(lines_.back());
    }

    const TreeReading& reading_;
    std::vector<TreeLine> lines_;
    std::vector<bool> lastAt_;   // by depth from 1: whether that level's directory is its parent's last
};

}  // namespace

bool HasArchives(std::string_view path, const ArchiveExtensions& extensions) {
    return AnyArchive(base::DriveFileNames(path), extensions);
}

std::vector<TreeLine> ReadDriveTree(std::string_view drive, const TreeReading& reading) {
    return TreeReader(reading).Read(drive);
}

}  // namespace creation

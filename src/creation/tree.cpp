#include "creation/tree.h"

#include "dos/dir_identity.h"
#include "dos/files.h"
#include "base/paths.h"

namespace creation {

namespace {

constexpr std::string_view kBranch = "\xC3", kLastBranch = "\xC0", kDash = "\xC4";
constexpr std::string_view kGoesOn = "\xB3 ", kEnded = "  ";

// One search of a directory: its sub-directories in search order, and
// whether it holds an archive itself.
struct Listing {
    std::vector<std::string> subdirectories;
    bool hasArchives = false;
};

Listing ListDirectory(std::string_view path, const ArchiveExtensions& extensions) {
    Listing listing;
    dos::DirSearch search;
    for (int rc = search.First(base::JoinPath(path, "*.*"), dos::kAttrAny); rc == dos::kOk; rc = search.Next()) {
        const dos::SearchRec& entry = search.Found();
        if (entry.attr & dos::kAttrLabel) continue;
        if (entry.attr & dos::kAttrDirectory) {
            if (entry.name != "." && entry.name != "..") listing.subdirectories.push_back(entry.name);
        } else if (!listing.hasArchives && ArchiveSlot(extensions, entry.name) >= 0) {
            listing.hasArchives = true;
        }
    }
    return listing;
}

class TreeReader {
public:
    explicit TreeReader(const TreeReading& reading) : reading_(reading) {}

    std::vector<TreeLine> Read(std::string_view drive) {
        const std::string root(drive);
        Listing listing = ListDirectory(root, reading_.extensions);
        Add({listing.hasArchives, " [" + root + "]", root});
        Enter(root, listing);
        return std::move(lines_);
    }

private:
    void Add(TreeLine line) {
        if (line.display.size() > kMaxTreeDisplay) line.display.resize(kMaxTreeDisplay);
        lines_.push_back(std::move(line));
        if (reading_.added) reading_.added(lines_.back());
    }

    // Reads the sub-trees of a directory whose own line is already added.
    void Enter(const std::string& path, const Listing& listing) {
        dos::DirIdentity id;
        // "D:" alone would name the drive's current directory, not its root.
        const bool known = dos::IdentifyDirectory(path.back() == ':' ? path + '\\' : path, id);
        if (known) {
            for (const dos::DirIdentity& outer : inside_)
                if (outer == id) return;   // a link back into a directory being read
            inside_.push_back(id);
        }
        const auto& subs = listing.subdirectories;
        for (size_t i = 0; i < subs.size() && !stopped_; ++i) {
            if (reading_.stopRequested && reading_.stopRequested()) {
                stopped_ = true;
                break;
            }
            std::string child = base::JoinPath(path, subs[i]);
            if (child.size() > kMaxTreePath) continue;
            const bool last = i + 1 == subs.size();
            Listing below = ListDirectory(child, reading_.extensions);
            Add({below.hasArchives, " " + prefix_ + std::string(last ? kLastBranch : kBranch) + std::string(kDash) +
                                        "[" + subs[i] + "]",
                 child});
            prefix_ += last ? kEnded : kGoesOn;
            Enter(child, below);
            prefix_.resize(prefix_.size() - 2);
        }
        if (known) inside_.pop_back();
    }

    const TreeReading& reading_;
    std::vector<TreeLine> lines_;
    std::vector<dos::DirIdentity> inside_;   // the directories from the root down to the one being read
    std::string prefix_;
    bool stopped_ = false;
};

}  // namespace

bool HasArchives(std::string_view path, const ArchiveExtensions& extensions) {
    return ListDirectory(path, extensions).hasArchives;
}

std::vector<TreeLine> ReadDriveTree(std::string_view drive, const TreeReading& reading) {
    return TreeReader(reading).Read(drive);
}

}  // namespace creation

#include "base/tree_walk.h"

#include <algorithm>

namespace base {

namespace {

// Everything but the label: the walk has no use for it.
constexpr uint8_t kWalkMask = dos::kAttrAny & ~dos::kAttrLabel;

// The entries of a search that a walk takes, in search order, from its
// current one on: no ".", "..", nor link off the drive.
template <class Take>
void EachEntry(dos::DirSearch& search, int rc, Take take) {
    for (; rc == dos::kOk; rc = search.Next()) {
        const std::string& name = search.FoundName();
        if (name == "." || name == ".." || search.FoundOffDrive()) continue;
        take();
    }
}

struct Entry {
    std::string name;
    bool directory = false;
};

class Walker {
public:
    explicit Walker(const TreeWalk& walk) : walk_(walk) {}

    // False once the walk is to end. parent is the search that found the
    // directory, null for the start.
    bool Visit(std::string path, int depth, bool last, const dos::DirSearch* parent, const std::string& name) {
        WalkedDirectory dir{std::move(path), depth, last};
        dos::DirSearch search;
        const int rc = parent ? search.FirstIn(*parent, name, kWalkMask)
                              : search.First(JoinPath(dir.path, "*.*"), kWalkMask);
        const bool read = rc == dos::kOk || rc == dos::kErrNoMoreFiles;
        const dos::DirIdentity id = search.Directory();
        dir.entered = !read || std::find(inside_.begin(), inside_.end(), id) == inside_.end();
        std::vector<Entry> entries;
        if (read && dir.entered) {
            EachEntry(search, rc, [&] {
                const std::string& found = search.FoundName();
                const bool directory = search.FoundDirectory();
                if (directory && dir.path.size() + 1 + found.size() > walk_.maxPath) return;
                entries.push_back({found, directory});
                if (!directory) dir.files.push_back(found);
            });
        }
        if (walk_.visit && !walk_.visit(dir)) return false;
        bool goOn = true;
        if (dir.entered) {
            if (read) inside_.push_back(id);
            const auto lastDirectory =
                std::find_if(entries.rbegin(), entries.rend(), [](const Entry& e) { return e.directory; });
            for (auto it = entries.begin(); it != entries.end() && goOn; ++it) {
                if (!it->directory) goOn = !walk_.file || walk_.file(dir.path, it->name);
                else goOn = Visit(JoinPath(dir.path, it->name), depth + 1, &*it == &*lastDirectory, &search, it->name);
            }
            if (read) inside_.pop_back();
        }
        if (walk_.leave) walk_.leave(dir);
        return goOn;
    }

private:
    const TreeWalk& walk_;
    std::vector<dos::DirIdentity> inside_;   // from the start down to the directory being walked
};

}  // namespace

void WalkTree(std::string_view start, const TreeWalk& walk) {
    std::string path(WithoutTrailingBackslashes(start));
    if (path.empty() || dos::LeavesItsDrive(AsDirectory(path))) return;
    Walker(walk).Visit(std::move(path), 0, true, nullptr, "");
}

std::vector<dos::SearchRec> DriveFiles(std::string_view dir) {
    std::vector<dos::SearchRec> files;
    dos::DirSearch search;
    EachEntry(search, search.First(JoinPath(dir, "*.*"), kWalkMask), [&] {
        if (!search.FoundDirectory()) files.push_back(search.Found());
    });
    return files;
}

std::vector<std::string> DriveFileNames(std::string_view dir) {
    std::vector<std::string> names;
    dos::DirSearch search;
    EachEntry(search, search.First(JoinPath(dir, "*.*"), kWalkMask), [&] {
        if (!search.FoundDirectory()) names.push_back(search.FoundName());
    });
    return names;
}

}  // namespace base

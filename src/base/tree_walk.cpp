#include "base/tree_walk.h"

#include <algorithm>

#include "dos/dir_identity.h"

namespace base {

namespace {

// One search of dir: the entries a walk takes, in search order, each
// sub-directory among them only when its path fits maxPath.
std::vector<dos::SearchRec> ListDirectory(const std::string& dir, size_t maxPath) {
    std::vector<dos::SearchRec> entries;
    dos::DirSearch search;
    for (int rc = search.First(JoinPath(dir, "*.*"), dos::kAttrAny); rc == dos::kOk; rc = search.Next()) {
        const dos::SearchRec& entry = search.Found();
        if ((entry.attr & dos::kAttrLabel) || entry.name == "." || entry.name == "..") continue;
        if (entry.offDrive) continue;
        if ((entry.attr & dos::kAttrDirectory) && dir.size() + 1 + entry.name.size() > maxPath) continue;
        entries.push_back(entry);
    }
    return entries;
}

bool IsDirectory(const dos::SearchRec& entry) { return (entry.attr & dos::kAttrDirectory) != 0; }

class Walker {
public:
    explicit Walker(const TreeWalk& walk) : walk_(walk) {}

    // False once the walk is to end.
    bool Visit(std::string path, int depth, bool last) {
        WalkedDirectory dir{std::move(path), depth, last};
        dos::DirIdentity id;
        const bool known = dos::IdentifyDirectory(AsDirectory(dir.path), id);
        dir.entered = !known || std::find(inside_.begin(), inside_.end(), id) == inside_.end();
        std::vector<dos::SearchRec> entries;
        if (dir.entered) entries = ListDirectory(dir.path, walk_.maxPath);
        for (const dos::SearchRec& entry : entries)
            if (!IsDirectory(entry)) dir.files.push_back(entry);
        if (walk_.visit && !walk_.visit(dir)) return false;
        bool goOn = true;
        if (dir.entered) {
            if (known) inside_.push_back(id);
            const auto lastDirectory = std::find_if(entries.rbegin(), entries.rend(), IsDirectory);
            for (auto it = entries.begin(); it != entries.end() && goOn; ++it) {
                if (!IsDirectory(*it)) goOn = !walk_.file || walk_.file(dir.path, *it);
                else goOn = Visit(JoinPath(dir.path, it->name), depth + 1, &*it == &*lastDirectory);
            }
            if (known) inside_.pop_back();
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
    Walker(walk).Visit(std::move(path), 0, true);
}

std::vector<dos::SearchRec> DriveFiles(std::string_view dir) {
    std::vector<dos::SearchRec> files = ListDirectory(std::string(dir), 0);
    std::erase_if(files, IsDirectory);
    return files;
}

}  // namespace base

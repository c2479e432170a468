#include "base/paths.h"

#include "base/tree_walk.h"
#include "dos/files.h"
#include "dos/printer.h"

namespace base {

namespace {

std::string_view Cut(std::string_view path) { return path.substr(0, kMaxPath); }

// Empties path depth first; the walk goes on past failures and answers the
// last failed deletion or removal, 0 when there was none. A link to a
// directory the walk is inside goes as a link.
int DeleteBelow(std::string_view path) {
    int lastError = dos::kOk;
    auto note = [&](int rc) {
        if (rc != dos::kOk) lastError = rc;
    };
    TreeWalk walk{.maxPath = SIZE_MAX};
    walk.visit = [&](const WalkedDirectory& dir) {
        for (const std::string& file : dir.files) {
            const std::string full = JoinPath(dir.path, file);
            // Read-only, hidden and system files go too; where the attributes
            // cannot change, the delete fails too and says why.
            (void)dos::SetAttributes(full, dos::kAttrArchive);
            note(dos::DeleteFile(full));
        }
        return true;
    };
    walk.leave = [&](const WalkedDirectory& dir) {
        if (dir.depth > 0) note(dos::RemoveDirectory(dir.path));
    };
    WalkTree(path, walk);
    return lastError;
}

}  // namespace

std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string out(dir);
    out += '\\';
    out += name;
    return out;
}

std::string_view WithoutTrailingBackslashes(std::string_view path) {
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return path;
}

std::string StripTrailingBackslash(std::string_view path) { return std::string(WithoutTrailingBackslashes(Cut(path))); }

std::string AsDirectory(std::string_view path) {
    std::string dir(path);
    if (dir.size() == 2 && dir[1] == ':') dir += '\\';
    return dir;
}

char CurrentDrive() { return dos::CurrentDrive(); }

std::string CurrentDir() { return StripTrailingBackslash(dos::CurrentDirectory()); }

bool ChangeDir(std::string_view path) {
    const std::string dir = AsDirectory(Cut(path));
    if (dos::ChangeDirectory(dir) != dos::kOk) return false;
    if (dir.size() >= 2 && dir[1] == ':') return dos::SetCurrentDrive(dir[0]) == dos::kOk;
    return true;
}

bool DirectoryExists(std::string_view path) {
    dos::DirSearch search;
    return search.First(JoinPath(Cut(path), "*.*"), dos::kAttrDirectory) == dos::kOk;
}

// As the directory part of a search: "D:" stands for its root, "D:\".
bool DirectorySearchable(std::string_view path) { return dos::DirectoryReadable(JoinPath(Cut(path), "")); }

bool FileExists(std::string_view name) {
    dos::File file;
    return file.Open(Cut(name), dos::OpenMode::Read) == dos::kOk;
}

std::string VolumeLabel(std::string_view drive, size_t maxLength) {
    if (drive.empty()) return {};
    dos::DirSearch search;
    if (search.First(std::string(1, drive[0]) + ":\\*.*", dos::kAttrLabel) != dos::kOk) return {};
    std::string label;
    for (char c : search.Found().name)
        if (c != '.') label += c;
    return label.substr(0, maxLength);
}

bool PrinterReady(int port) { return port == 1 && dos::PrinterReady(); }

bool MakePath(std::string_view path) {
    std::string rest = StripTrailingBackslash(path) + "\\";
    size_t first = rest.find('\\');
    std::string built = rest.substr(0, first + 1);   // never created: the root or the first name
    rest.erase(0, first + 1);
    while (!rest.empty()) {
        size_t next = rest.find('\\');
        built += rest.substr(0, next + 1);
        rest.erase(0, next + 1);
        std::string dir = StripTrailingBackslash(built);
        if (DirectoryExists(dir)) continue;
        if (dos::MakeDirectory(dir) != dos::kOk) return false;
    }
    return true;
}

void DeleteTree(std::string_view path) { DeleteBelow(Cut(path)); }

bool RemoveTree(std::string_view path) {
    path = Cut(path);
    bool ok = DeleteBelow(path) == dos::kOk;
    if (DirectoryExists(path) && dos::RemoveDirectory(path) != dos::kOk) ok = false;
    return ok;
}

}  // namespace base

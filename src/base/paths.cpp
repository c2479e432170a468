#include "base/paths.h"

#include "dos/files.h"
#include "dos/printer.h"

namespace base {

namespace {

std::string_view Cut(std::string_view path) { return path.substr(0, kMaxPath); }

// Empties path depth first; the walk goes on past failures and answers the
// last failed deletion or removal, 0 when there was none.
int DeleteBelow(std::string_view path) {
    int lastError = dos::kOk;
    dos::DirSearch search;
    for (int rc = search.First(JoinPath(path, "*.*"), dos::kAttrAny); rc == dos::kOk; rc = search.Next()) {
        const dos::SearchRec& entry = search.Found();
        std::string full = JoinPath(path, entry.name);
        if (entry.attr & dos::kAttrLabel) continue;
        if (entry.attr & dos::kAttrDirectory) {
            if (entry.name == "." || entry.name == "..") continue;
            if (int rc2 = DeleteBelow(full); rc2 != dos::kOk) lastError = rc2;
            if (int rc2 = dos::RemoveDirectory(full); rc2 != dos::kOk) lastError = rc2;
        } else {
            // Read-only, hidden and system files go too.
            // Where the attributes cannot change the delete fails too and says why.
            (void)dos::SetAttributes(full, dos::kAttrArchive);
            if (int rc2 = dos::DeleteFile(full); rc2 != dos::kOk) lastError = rc2;
        }
    }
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

char CurrentDrive() { return dos::CurrentDrive(); }

std::string CurrentDir() { return StripTrailingBackslash(dos::CurrentDirectory()); }

bool ChangeDir(std::string_view path) {
    // A drive alone, as a root stripped of its backslash reads, is that root.
    std::string dir(Cut(path));
    if (dir.size() == 2 && dir[1] == ':') dir += '\\';
    if (dos::ChangeDirectory(dir) != dos::kOk) return false;
    if (dir.size() >= 2 && dir[1] == ':') return dos::SetCurrentDrive(dir[0]) == dos::kOk;
    return true;
}

bool DirectoryExists(std::string_view path) {
    dos::DirSearch search;
    return search.First(JoinPath(Cut(path), "*.*"), dos::kAttrDirectory) == dos::kOk;
}

bool DirectorySearchable(std::string_view path) {
    dos::DirSearch search;
    const int rc = search.First(JoinPath(Cut(path), "*.*"), dos::kAttrAny);
    return rc == dos::kOk || rc == dos::kErrNoMoreFiles;
}

bool FileExists(std::string_view name) {
    dos::File file;
    return file.Open(Cut(name), dos::OpenMode::Read) == dos::kOk;
}

std::string VolumeLabel(std::string_view drive) {
    if (drive.empty()) return {};
    dos::DirSearch search;
    if (search.First(std::string(1, drive[0]) + ":\\*.*", dos::kAttrLabel) != dos::kOk) return {};
    std::string label;
    for (char c : search.Found().name)
        if (c != '.') label += c;
    return label.substr(0, 8);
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

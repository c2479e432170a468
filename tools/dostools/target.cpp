/*
 * Prepares places for files on the host: makes directories, clears names that stand in the way and
 * sets the final permissions. The functions share no state, and each reports its own result, those
 * that return a reason giving "" for success. What already stands at a path is examined with
 * lstat, so a link is judged as a link and not as what it points to.
 */
#include "target.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace dostools {

bool MakeTargetDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

// Any failure of lstat counts as a free place; a real error then shows when the caller writes.
std::string CannotReplace(const std::string& path, bool overwrite) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) return "";
    if (S_ISDIR(st.st_mode)) return "a directory of that name exists";
    if (!overwrite) return "exists, not overwritten";
    return "";
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Only ASCII letters are folded; bytes from 80h up must be equal, whatever the locale.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string ReplaceOtherCase(const std::string& dir, const std::string& relative, bool overwrite) {
    std::filesystem::path full = std::filesystem::path(dir) / relative;
    std::string name = full.filename().string();
    std::error_code ec;
    std::vector<std::filesystem::path> others;
    for (std::filesystem::directory_iterator it(full.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string other = it->path().filename().string();
        if (other != name && SameIgnoringCase(other, name)) others.push_back(it->path());
    }
    // Everything is checked before the first removal, so a refusal leaves all the files in place.
    for (const auto& other : others) {
        struct stat st{};
        if (lstat(other.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "a directory of that name exists";
        if (!overwrite) return "exists, not overwritten";
    }
    for (const auto& other : others)
        if (unlink(other.c_str()) != 0) return "cannot replace " + other.filename().string();
    return "";
}

// The root must exist already. "a//b/./c" makes a, a/b and a/b/c below it.
bool MakeDirectoriesInside(const std::string& root, const std::string& relativeDir) {
    std::string path = root;
    size_t start = 0;
    while (start < relativeDir.size()) {
        size_t end = relativeDir.find('/', start);
        if (end == std::string::npos) end = relativeDir.size();
        std::string part = relativeDir.substr(start, end - start);
        // Moved on before the skips below, which would otherwise loop on the same part.
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return false;
        path += "/" + part;
        struct stat st{};
        if (lstat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
        } else if (mkdir(path.c_str(), 0777) != 0) {
            return false;
        }
    }
    return true;
}

void SettlePermissions(const std::string& path, uint32_t archiveMode) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // umask can only be read by setting it, so it is put back at once; it belongs to the whole
    // process.
    mode_t mask = umask(0);
    umask(mask);
    // The mask 0777 drops the setuid, setgid and sticky bits. With a umask of 022, mode 0 gives
    // 0644 and mode 0200 gives 0600.
    mode_t wanted = archiveMode ? static_cast<mode_t>(archiveMode & 0777) : 0666;
    chmod(path.c_str(), (wanted | 0400) & ~mask);
}

std::string MakeWorkDirectory(const std::string& dir) {
    std::string pattern = dir + "/.korv-XXXXXX";
    // mkdtemp writes the chosen name over the X's in pattern, which is why pattern is the result.
    return mkdtemp(pattern.data()) ? pattern : "";
}

}  // namespace dostools

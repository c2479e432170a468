/*
 * Copies the files a source names one after another, going on to the next when one fails. Copy
 * gets the list from SourceFiles, settles whether the destination is a directory or a file name,
 * makes the directory and calls CopyFile for each file. CopyFile answers with a reason that is
 * printed and also compared to choose the outcome, so the text "cannot be written" has to stay the
 * same in both functions.
 */
#include "xcopy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "names.h"
#include "target.h"

namespace fs = std::filesystem;

namespace dostools {
namespace {

// The files the source names: itself when it exists, else the entries of
// its directory that its last part matches, letters in either case. Links
// are listed too, so that CopyFile tells why they are not copied.
std::vector<std::string> SourceFiles(const std::string& source) {
    struct stat st{};
    // A plain name that does not exist goes on as a pattern, so "readme.txt" still finds
    // README.TXT.
    if (!HasWildcards(BaseName(source)) && lstat(source.c_str(), &st) == 0) return {source};
    std::string dir = fs::path(source).parent_path().string();
    if (dir.empty()) dir = ".";
    std::string pattern(BaseName(source));
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (MatchesPattern(pattern, name) && (entry.is_symlink(ec) || entry.is_regular_file(ec)))
            files.push_back(dir + "/" + name);
    }
    // Directory entries come in no fixed order; sorting makes copies and messages repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes ends as a failure, as retrying it could loop for ever.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// "" when copied, else why not. A link is never followed: its target may
// lie anywhere on the host, outside the disk being copied from.
std::string CopyFile(const std::string& from, const std::string& to, bool overwrite) {
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. The type is then
    // checked on the open descriptor, so the file checked is the file read.
    int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return errno == ELOOP ? "a link, not copied" : "cannot be read";
    struct stat src{}, dst{};
    if (fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) {
        close(in);
        return "not a regular file";
    }
    // stat follows links here, so a destination that is a link to the source, hard or symbolic, is
    // recognised as the same file.
    if (stat(to.c_str(), &dst) == 0 && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) {
        close(in);
        return "cannot be copied onto itself";
    }
    if (std::string why = CannotReplace(to, overwrite); !why.empty()) {
        close(in);
        return why;
    }
    fcntl(in, F_SETFL, 0);
    // The temporary file lies in the target's own directory because rename cannot cross file
    // systems.
    std::string temp = fs::path(to).parent_path().string();
    temp = (temp.empty() ? "." : temp) + "/.korv-XXXXXX";
    int outFd = mkostemp(temp.data(), O_CLOEXEC);
    if (outFd < 0) {
        close(in);
        return "cannot be written";
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0 || !WriteAll(outFd, buffer, static_cast<size_t>(n))) {
            // Only a clean end of file, n == 0, keeps ok true; a failed write arrives here with n
            // > 0.
            ok = ok && n == 0;
            break;
        }
    }
    struct timespec times[2] = {src.st_atim, src.st_mtim};
    ok = futimens(outFd, times) == 0 && ok;
    // The call stands left of && so that the descriptor is closed even after a failure; an error
    // reported only at close also spoils the copy.
    ok = close(outFd) == 0 && ok;
    close(in);
    if (!ok || rename(temp.c_str(), to.c_str()) != 0) {
        unlink(temp.c_str());
        return "cannot be written";
    }
    // mkostemp creates files as 0600; without this step each copy would stay private to its owner.
    SettlePermissions(to, 0);   // as DOS's copier, the read-only attribute is not copied
    return "";
}

}  // namespace

Outcome Copy(const CopyRequest& request, std::ostream& out) {
    std::vector<std::string> files = SourceFiles(request.source);
    if (files.empty()) {
        out << "File not found - " << request.source << "\n";
        return HasWildcards(BaseName(request.source)) ? Outcome::NothingFound : Outcome::SourceMissing;
    }
    std::string dir = request.destination.empty() ? "." : request.destination;
    // Two matches copied to a missing "out" make it a directory, while a single match becomes a
    // file named "out".
    bool intoDirectory = request.destinationIsDirectory || files.size() > 1;
    if (!intoDirectory) {
        dir = fs::path(request.destination).parent_path().string();
        if (dir.empty()) dir = ".";
    }
    if (!MakeTargetDirectory(dir)) {
        out << "Unable to create directory - " << dir << "\n";
        return Outcome::WriteError;
    }
    Outcome outcome = Outcome::Ok;
    int copied = 0;
    for (const std::string& file : files) {
        std::string name(BaseName(file));
        std::string to = intoDirectory ? dir + "/" + name : request.destination;
        std::string why = CopyFile(file, to, request.overwrite);
        if (why.empty()) {
            out << name << "\n";
            ++copied;
        } else {
            out << name << ": " << why << "\n";
            // Once a write has failed, later refusals do not lower the outcome to Partial.
            outcome = why == "cannot be written" ? Outcome::WriteError
                      : outcome == Outcome::WriteError ? outcome : Outcome::Partial;
        }
    }
    out << copied << " File(s) copied\n";
    return outcome;
}

}  // namespace dostools

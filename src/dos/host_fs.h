#pragma once
// The host side of the file services: the host's own file system, and CD
// images that stand as drive roots. A host path at or below an image file's
// path names what lies inside the image ("/cd/SIMTEL.ISO/GAMES/DOOM.ZIP"), so
// that the DOS layer resolves, lists and reads an image drive through the same
// paths and name tables as a directory drive. Images are read-only.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dos/host_kind.h"

namespace dos {

// Registers the image at hostPath (its links resolved); false when it is none.
[[nodiscard]] bool MountImage(const std::string& hostPath);
void ForgetImages();
bool InImage(const std::string& host);
// The volume identifier of the image mounted at root, "" for a directory.
std::string ImageVolumeId(const std::string& root);

// stat(2), lstat-free: 0, or -1 with errno set.
[[nodiscard]] int HostStat(const std::string& path, struct stat& st);
// lstat(2): a link itself; an image holds none.
[[nodiscard]] int HostLinkStat(const std::string& path, struct stat& st);

// One reading of a directory: the names of its entries ("." and ".." left
// out), the kind of each, and its own stat, taken from the open directory
// itself; false when it cannot be read.
[[nodiscard]] bool HostListDirectory(const std::string& dir, std::vector<std::string>& names,
                                     std::vector<HostKind>& kinds, struct stat& dirStat);
// Whether the entries of a listed directory can be looked at (search
// permission); dirStat as the listing gave it.
[[nodiscard]] bool HostCanSearch(const std::string& dir, const struct stat& dirStat);
// Whether a directory can be listed, without listing it.
[[nodiscard]] bool HostCanList(const std::string& dir);

// The calls the file services made on the host (a listing counts once,
// whatever its length), so that tests can hold a service to what it costs.
uint64_t HostCalls();
void CountHostCall();
// A descriptor open for reading, or -1 with errno set. An image file is given
// as an anonymous in-memory copy.
[[nodiscard]] int HostOpenRead(const std::string& path);

// Host copies of image files for a child program, which needs files it can
// open by name: each copy in a private directory, all removed when the object
// goes, and by the fatal-signal path should the program be ended meanwhile.
class ImageCopies {
public:
    ImageCopies() = default;
    ImageCopies(const ImageCopies&) = delete;
    ImageCopies& operator=(const ImageCopies&) = delete;
    ~ImageCopies();
    // The host path to give the child for host: a copy when host lies in an
    // image, host itself otherwise; "" when the copy failed.
    std::string HostFileFor(const std::string& host);
    const std::string& Directory() const { return dir_; }

private:
    std::string dir_;
    std::vector<std::string> files_;
};

// For the fatal-signal path: removes the copies still present (async-signal-safe).
void RemoveImageCopiesNow();

}  // namespace dos

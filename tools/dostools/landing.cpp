#include "landing.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "names.h"

namespace dostools {
namespace {

bool WriteAll(int fd, std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

Written Landing::Land(const std::string& listed, uint64_t declared, time_t mtime,
                      const std::function<Filled(const ByteSink&)>& fill) {
    if (total_ >= limits_.runBytes) {
        stopped_.push_back({listed, "over the limit of one run"});
        return Written::PastBound;
    }
    std::string relative = listed;
    for (char& c : relative) if (c == '\\') c = '/';
    // The bytes the member may fill: what it declares, within its cap and
    // what the run has left. More than it declares is a lie.
    const uint64_t cap = MemberCap(relative, limits_), left = limits_.runBytes - total_;
    const uint64_t bound = std::min({declared, cap, left});
    std::string place = dir_ + "/.korv-XXXXXX";
    int fd = mkostemp(place.data(), O_CLOEXEC);
    if (fd < 0) return Written::Failed;
    Written result = Written::Whole;
    uint64_t written = 0;
    const ByteSink sink = [&](std::span<const unsigned char> bytes) {
        size_t keep = static_cast<size_t>(std::min<uint64_t>(bytes.size(), bound - written));
        if (!WriteAll(fd, bytes.first(keep))) {
            result = Written::Failed;
            return false;
        }
        written += keep;
        if (keep < bytes.size()) result = Written::PastBound;
        return keep == bytes.size();
    };
    if (fill(sink) != Filled::Whole && result == Written::Whole) result = Written::Failed;
    total_ += written;
    // A time the file system cannot hold leaves the file dated now.
    const struct timespec times[2] = {{0, UTIME_NOW}, {mtime, 0}};
    if (result == Written::Whole) futimens(fd, times);
    if (close(fd) != 0 && result == Written::Whole) result = Written::Failed;
    if (result != Written::Whole) unlink(place.c_str());
    if (result == Written::Whole) landed_[relative] = place;
    if (result == Written::PastBound) {
        std::string why = bound == declared ? "holds more than the " + std::to_string(declared) + " bytes it declares"
                          : bound == cap && IsDescriptionName(BaseName(relative)) ? "too large for a description"
                          : bound == cap ? "too large"
                                         : "over the limit of one run";
        stopped_.push_back({listed, why});
    }
    return result;
}

}  // namespace dostools

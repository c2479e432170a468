#include "dos/dir_identity.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "dos/drives.h"
#include "dos/files_host.h"
#include "dos/host_fs.h"

namespace dos {

bool IdentifyDirectory(std::string_view dosPath, DirIdentity& id) {
    Resolved r;
    struct stat st{};
    if (Resolve(dosPath, r) != 0 || !r.exists || HostStat(r.host, st) != 0 || !S_ISDIR(st.st_mode)) return false;
    id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

bool LinksOffItsDrive(std::string_view dosPath) {
    Resolved r;
    struct stat st{};
    if (Resolve(dosPath, r) != 0 || !r.exists || lstat(r.host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    char real[PATH_MAX];
    return realpath(r.host.c_str(), real) == nullptr || !IsInside(real, RealOr(r.root));
}

}  // namespace dos

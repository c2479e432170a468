/*
 * Resolves a DOS path to the host and identifies the directory there by device and inode; on
 * failure id is left unchanged.
 */
#include "dos/dir_identity.h"

#include <sys/stat.h>

#include "dos/drives.h"
#include "dos/host_fs.h"

namespace dos {

bool IdentifyDirectory(std::string_view dosPath, DirIdentity& id) {
    Resolved r;
    struct stat st{};
    if (Resolve(dosPath, r) != 0 || !r.exists || HostStat(r.host, st) != 0 || !S_ISDIR(st.st_mode)) return false;
    id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

}  // namespace dos

#include "dos/files_host.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/host_fs.h"

namespace dos {
namespace {

constexpr const char* kAttrName = "user.DOSATTRIB";
constexpr uint8_t kStoredBits = kAttrHidden | kAttrSystem | kAttrArchive;

std::string_view BaseName(const std::string& host) {
    size_t slash = host.rfind('/');
    return slash == std::string::npos ? std::string_view(host) : std::string_view(host).substr(slash + 1);
}

}  // namespace

// SMB file servers use the same name; its text form is "0x" and hexadecimal
// digits; other forms are left alone.
int StoredAttributes(const std::string& host) {
    char value[64];
    CountHostCall();
    ssize_t n = getxattr(host.c_str(), kAttrName, value, sizeof value - 1);
    if (n < 3) return -1;
    value[n] = '\0';
    if (value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return -1;
    return static_cast<int>(std::strtoul(value + 2, nullptr, 16) & kStoredBits);
}

int DosError(int err) {
    switch (err) {
    case 0: return kOk;
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return kErrPathNotFound;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    case EBADF: return kErrInvalidHandle;
    case EXDEV: return kErrNotSameDrive;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    default: return kErrAccessDenied;
    }
}

std::string RealOr(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

bool IsInside(const std::string& host, const std::string& dir) {
    return host == dir || dir == "/" || (host.starts_with(dir) && host[dir.size()] == '/');
}

int MayChange(const Resolved& r, bool throughLink) {
    if (DriveReadOnly(r.drive)) return kErrAccessDenied;
    char buf[PATH_MAX];
    auto real = [&](const std::string& path) { return realpath(path.c_str(), buf) ? std::string(buf) : ""; };
    std::string changed = real(r.hostParent);
    struct stat st{};
    if (throughLink && lstat(r.host.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        changed = real(r.host);   // "" for a link to nothing: what it names is not ours to create
    std::string root = real(r.root);
    return !changed.empty() && !root.empty() && IsInside(changed, root) ? kOk : kErrAccessDenied;
}

uint8_t HostAttributes(const std::string& host, const struct stat& st, bool readOnlyDrive) {
    return HostAttributes(host, st, readOnlyDrive, StoredAttributes(host));
}

uint8_t HostAttributes(const std::string& host, const struct stat& st, bool readOnlyDrive, int stored) {
    bool dir = S_ISDIR(st.st_mode);
    uint8_t attr = dir ? kAttrDirectory : kAttrArchive;
    if (stored >= 0) attr = static_cast<uint8_t>((attr & ~kAttrArchive) | stored);
    if (BaseName(host).starts_with(".")) attr |= kAttrHidden;
    if (dir) return attr;
    // The superuser may write anything: for it the write bits say what DOS would.
    bool noWriteBits = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (readOnlyDrive || (geteuid() == 0 && noWriteBits)) return attr | kAttrReadOnly;
    CountHostCall();
    if (access(host.c_str(), W_OK) != 0) attr |= kAttrReadOnly;
    return attr;
}

int StoreAttributes(const std::string& host, const struct stat& st, uint8_t attr) {
    bool dir = S_ISDIR(st.st_mode);
    auto storeBits = [&] {
        uint8_t bits = attr & kStoredBits;
        if (StoredAttributes(host) < 0 && bits == (dir ? 0 : kAttrArchive)) return;
        char value[8];
        std::snprintf(value, sizeof value, "0x%x", bits);
        setxattr(host.c_str(), kAttrName, value, std::string_view(value).size(), 0);
    };
    mode_t mode = st.st_mode & 07777;
    mode_t wanted = dir ? mode
                  : (attr & kAttrReadOnly) ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                                           : mode | S_IWUSR;
    // The extended attribute needs write permission: written while the file has it.
    bool writableFirst = (mode & S_IWUSR) != 0;
    if (writableFirst) storeBits();
    if (wanted != mode && chmod(host.c_str(), wanted) != 0) return DosError(errno);
    if (!writableFirst) storeBits();
    return kOk;
}

void CopyStoredAttributes(const std::string& from, int toFd) {
    char value[64];
    ssize_t n = getxattr(from.c_str(), kAttrName, value, sizeof value);
    if (n > 0) fsetxattr(toFd, kAttrName, value, static_cast<size_t>(n), 0);
}

}  // namespace dos

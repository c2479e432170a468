#pragma once
// What the file services share on the host side: errno as a DOS error, the
// DOS attributes of a host file, and where a change may land.
#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace dos {

struct Resolved;

int DosError(int err);

// The path with its links resolved, or as given when that cannot be done.
std::string RealOr(const std::string& path);
// host is dir or lies below it; both absolute and normal.
bool IsInside(const std::string& host, const std::string& dir);

// Whether a service may change the host at r: 0, or 5 when the drive is
// read-only or the change would land outside the drive's root once links are
// resolved. The directory holding the last name is what changes; with
// throughLink, a link at the last name is followed to what it names, as
// open, chmod and the attributes follow it.
[[nodiscard]] int MayChange(const Resolved& r, bool throughLink);

// Directory from the host; read-only when the file is not writable or the
// drive is read-only; hidden for a dot name; archive for files; hidden,
// system and archive as the program set them, kept in user.DOSATTRIB.
uint8_t HostAttributes(const std::string& host, const struct stat& st, bool readOnlyDrive);
// The same with the bits StoredAttributes gave.
uint8_t HostAttributes(const std::string& host, const struct stat& st, bool readOnlyDrive, int stored);
// The hidden, system and archive bits kept in user.DOSATTRIB, or -1 when none
// are kept there (errno ENOTSUP where the file system keeps no extended attributes).
int StoredAttributes(const std::string& host);
// Read-only as the file's write permission, the rest in user.DOSATTRIB
// (ignored where the file system keeps no extended attributes).
[[nodiscard]] int StoreAttributes(const std::string& host, const struct stat& st, uint8_t attr);
// The attributes kept in user.DOSATTRIB of one file given to another, opened for writing.
void CopyStoredAttributes(const std::string& from, int toFd);

}  // namespace dos

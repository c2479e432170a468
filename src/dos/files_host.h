#pragma once
// What the file services share on the host side: errno as a DOS error, and
// the DOS attributes of a host file.
#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace dos {

int DosError(int err);

// Directory from the host; read-only when the file is not writable or the
// drive is read-only; hidden for a dot name; archive for files; hidden,
// system and archive as the program set them, kept in user.DOSATTRIB.
uint8_t HostAttributes(const std::string& host, const struct stat& st, bool readOnlyDrive);
// Read-only as the file's write permission, the rest in user.DOSATTRIB
// (ignored where the file system keeps no extended attributes).
int StoreAttributes(const std::string& host, const struct stat& st, uint8_t attr);

}  // namespace dos

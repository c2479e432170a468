#pragma once
// DOS names of host files: upper-case 8.3 in code page 437, the ~N aliases of
// host names that have no such form, wildcard patterns, and the per-directory
// table through which every look-up goes.
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dos/dir_identity.h"
#include "dos/host_kind.h"

namespace dos {

unsigned char DosUpperChar(unsigned char c);
std::string DosUpper(std::string_view name);
bool IsValidDosName(std::string_view name);       // upper-case 8.3, no wildcards
bool HasWildcards(std::string_view name);

// The 11-byte form of a name or pattern ("README  TXT"); "*" fills its field
// with "?". "." and ".." keep their dots as a base without extension.
std::string FcbForm(std::string_view name);
// Both arguments in FcbForm; "?" matches any byte, a blank too.
bool FcbMatches(std::string_view pattern, std::string_view name);

// The DOS name a new file gets from a typed name: upper case, the base cut to
// 8 and the extension to 3 as DOS cuts them; "" when it holds a character a
// DOS name cannot hold.
std::string NewDosName(std::string_view typed);

// The DOS names of one directory's host names (UTF-8), in the order given.
// A name that is a valid 8.3 name once upper-cased keeps it unless a name
// before it in byte order took it; the others get NAME~N.EXT, numbered in the
// byte order of the host names.
std::vector<std::string> DosNamesFor(std::span<const std::string> hostNames);

struct NamePair {
    std::string host;   // the name on the host, UTF-8
    std::string dos;    // its 8.3 name or alias, code page 437
    HostKind kind = HostKind::Unknown;   // as the listing gave it
};

class DirTable {
public:
    // kinds: each name's, as the listing gave them; Unknown where none is given.
    explicit DirTable(std::vector<std::string> hostNames, std::span<const HostKind> kinds = {});
    const std::vector<NamePair>& Entries() const { return entries_; }
    // Case-insensitive: the DOS name first, then the host name itself.
    const NamePair* Find(std::string_view name) const;
    const NamePair* FindHost(std::string_view host) const;

    timespec mtime{};
    DirIdentity identity;   // of the directory read
    bool searchable = true; // its entries can be looked at, not only listed
    bool racy = false;   // read within the host's time-stamp granularity of a change

private:
    std::vector<NamePair> entries_;
    std::unordered_map<std::string, size_t> byDos_, byHostKey_, byHost_;
};

// The table of a host directory, read again when the directory's time stamp
// changed or when fresh is asked; null when the directory cannot be read.
std::shared_ptr<const DirTable> ReadDirTable(const std::string& hostDir, bool fresh = false);
void ForgetDirTable(const std::string& hostDir);

}  // namespace dos

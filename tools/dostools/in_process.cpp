#include "in_process.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <memory>
#include <map>
#include <set>

#include "names.h"

namespace dostools {
namespace {

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<archive, ArchiveCloser>;

// Each tool reads its own format. Names are the bytes stored in the
// archive, whatever their code page: ZIP names come as stored (or in UTF-8
// when flagged so); the LZH reader would convert them from Shift-JIS and
// fail on any other, so they are read as ISO-8859-1 into UTF-8 (C.UTF-8 set
// for that) and each byte comes back whole. Only LZH pays for that
// converter's opening.
Reader Open(Tool tool, const std::string& path, std::string& said) {
    static const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    (void)utf8;
    Reader a(archive_read_new());
    if (!a) return a;
    archive_read_support_filter_none(a.get());
    if (tool == Tool::Lha) {
        archive_read_support_format_lha(a.get());
        archive_read_set_format_option(a.get(), "lha", "hdrcharset", "ISO-8859-1");
    } else {
        archive_read_support_format_zip(a.get());
    }
    if (archive_read_open_filename(a.get(), path.c_str(), 64 * 1024) != ARCHIVE_OK) {
        said = archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot open";
        a.reset();
    }
    return a;
}

// The ISO-8859-1 characters of a UTF-8 text as the bytes they stand for.
std::string LatinBytes(std::string_view utf8) {
    std::string bytes;
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            bytes += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            bytes += static_cast<char>(c);
        }
    }
    return bytes;
}

std::string PathOf(archive* a, archive_entry* entry) {
    const char* p = archive_entry_pathname(entry);
    if (!p) p = archive_entry_pathname_utf8(entry);
    if (!p) return "";   // a name that cannot be spelt is refused as unsafe
    return (archive_format(a) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_LHA ? LatinBytes(p) : std::string(p);
}

bool Failed(int rc) { return rc == ARCHIVE_FATAL || rc == ARCHIVE_FAILED; }

enum class Written { Whole, Failed, PastBound };

// The member's data into a new private file of dir (its name in place), no
// more than bound bytes of it (written counts them), with the member's time.
// Nothing is left of a member that fails or passes its bound.
Written WriteMember(archive* a, archive_entry* entry, const std::string& dir, std::string& place, uint64_t bound,
                    uint64_t& written) {
    written = 0;
    place = dir + "/.korv-XXXXXX";
    int fd = mkostemp(place.data(), O_CLOEXEC);
    if (fd < 0) return Written::Failed;
    Written result = Written::Whole;
    char buffer[64 * 1024];
    for (;;) {
        la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {   // a warning too: a bad CRC is told that way
            result = Written::Failed;
            break;
        }
        size_t keep = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(n), bound - written));
        if (write(fd, buffer, keep) != static_cast<ssize_t>(keep)) {
            result = Written::Failed;
            break;
        }
        written += keep;
        if (keep < static_cast<size_t>(n)) {
            result = Written::PastBound;
            break;
        }
    }
    // A time the file system cannot hold leaves the file dated now.
    const struct timespec times[2] = {{0, UTIME_NOW}, {archive_entry_mtime(entry), 0}};
    if (result == Written::Whole) futimens(fd, times);
    if (close(fd) != 0 && result == Written::Whole) result = Written::Failed;
    if (result != Written::Whole) unlink(place.c_str());
    return result;
}

}  // namespace

bool ReadsInProcess(Tool tool) { return tool == Tool::Pkunzip || tool == Tool::Lha; }

bool ListInProcess(Tool tool, const std::string& archive, std::vector<Member>& members, std::string& said) {
    members.clear();
    Reader a = Open(tool, archive, said);
    if (!a) return false;
    archive_entry* entry = nullptr;
    for (;;) {
        int rc = archive_read_next_header(a.get(), &entry);
        if (rc == ARCHIVE_EOF) return true;
        if (Failed(rc)) break;
        Member m;
        m.path = PathOf(a.get(), entry);
        mode_t type = archive_entry_filetype(entry);
        m.folder = type == AE_IFDIR;
        m.regular = (type == AE_IFREG || m.folder) && !archive_entry_hardlink(entry) && !archive_entry_symlink(entry);
        m.encrypted = archive_entry_is_encrypted(entry);
        m.size = archive_entry_size_is_set(entry) ? static_cast<uint64_t>(archive_entry_size(entry)) : 0;
        m.mode = archive_entry_perm(entry) & 0777;
        members.push_back(m);
        if (Failed(archive_read_data_skip(a.get()))) break;
    }
    said = archive_error_string(a.get()) ? archive_error_string(a.get()) : "damaged archive";
    return false;
}

bool ExtractInProcess(Tool tool, const std::string& archive, const std::vector<std::string>& paths,
                      const std::string& dir, const Limits& limits, std::map<std::string, std::string>& landed,
                      std::vector<Refusal>& stopped, std::string& said) {
    std::set<std::string> wanted(paths.begin(), paths.end());
    Reader a = Open(tool, archive, said);
    if (!a) return false;
    archive_entry* entry = nullptr;
    uint64_t total = 0;
    while (!wanted.empty()) {
        int rc = archive_read_next_header(a.get(), &entry);
        if (rc == ARCHIVE_EOF) break;
        if (Failed(rc)) {
            said = archive_error_string(a.get()) ? archive_error_string(a.get()) : "damaged archive";
            return false;
        }
        auto it = wanted.find(PathOf(a.get(), entry));
        if (it == wanted.end() || archive_entry_filetype(entry) != AE_IFREG) continue;
        const std::string listed = *it;
        wanted.erase(it);
        std::string relative = listed;
        if (total >= limits.runBytes) {
            stopped.push_back({listed, "over the limit of one run"});
            continue;
        }
        for (char& c : relative) if (c == '\\') c = '/';
        // The bytes the member may fill: what it declares, within its cap
        // and what the run has left. More than it declares is a lie.
        const bool declared = archive_entry_size_is_set(entry);
        const uint64_t size = declared ? static_cast<uint64_t>(archive_entry_size(entry)) : UINT64_MAX;
        const uint64_t cap = MemberCap(relative, limits), left = limits.runBytes - total;
        const uint64_t bound = std::min({size, cap, left});
        uint64_t written = 0;
        std::string place;
        Written result = WriteMember(a.get(), entry, dir, place, bound, written);
        total += written;
        if (result == Written::Whole) landed[relative] = place;
        if (result == Written::Failed) {
            said = archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot write " + relative;
            return false;
        }
        if (result == Written::PastBound) {
            std::string why = bound == size ? "holds more than the " + std::to_string(size) + " bytes it declares"
                              : bound == cap && IsDescriptionName(BaseName(relative)) ? "too large for a description"
                              : bound == cap ? "too large"
                                             : "over the limit of one run";
            stopped.push_back({listed, why});
        }
    }
    return true;
}

}  // namespace dostools

#include "in_process.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <memory>
#include <set>

#include "target.h"

namespace dostools {
namespace {

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<archive, ArchiveCloser>;

// Names come out in UTF-8, as the 7-Zip reader gives them (in the C
// locale the LZH reader cannot spell a name that is not ASCII at all).
Reader Open(const std::string& path, std::string& said) {
    static const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    (void)utf8;
    Reader a(archive_read_new());
    if (!a) return a;
    archive_read_support_filter_none(a.get());
    archive_read_support_format_zip(a.get());
    archive_read_support_format_lha(a.get());
    if (archive_read_open_filename(a.get(), path.c_str(), 64 * 1024) != ARCHIVE_OK) {
        said = archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot open";
        a.reset();
    }
    return a;
}

std::string PathOf(archive_entry* entry) {
    if (const char* p = archive_entry_pathname(entry)) return p;
    if (const char* p = archive_entry_pathname_utf8(entry)) return p;
    return "";   // a name that cannot be spelt is refused as unsafe
}

bool Failed(int rc) { return rc == ARCHIVE_FATAL || rc == ARCHIVE_FAILED; }

// The member's data into a new file that nothing else can stand at.
bool WriteMember(archive* a, const std::string& place, uint64_t cap) {
    int fd = open(place.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    uint64_t written = 0;
    bool ok = true;
    char buffer[64 * 1024];
    for (;;) {
        la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {   // a warning too: a bad CRC is told that way
            ok = false;
            break;
        }
        // One byte past the cap is enough for the check that refuses it.
        size_t keep = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(n), cap + 1 - written));
        if (write(fd, buffer, keep) != static_cast<ssize_t>(keep)) {
            ok = false;
            break;
        }
        written += keep;
        if (written > cap) break;
    }
    close(fd);
    return ok;
}

}  // namespace

bool ReadsInProcess(Tool tool) { return tool == Tool::Pkunzip || tool == Tool::Lha; }

bool ListInProcess(const std::string& archive, std::vector<Member>& members, std::string& said) {
    members.clear();
    Reader a = Open(archive, said);
    if (!a) return false;
    archive_entry* entry = nullptr;
    for (;;) {
        int rc = archive_read_next_header(a.get(), &entry);
        if (rc == ARCHIVE_EOF) return true;
        if (Failed(rc)) break;
        Member m;
        m.path = PathOf(entry);
        mode_t type = archive_entry_filetype(entry);
        m.folder = type == AE_IFDIR;
        m.regular = (type == AE_IFREG || m.folder) && !archive_entry_hardlink(entry) && !archive_entry_symlink(entry);
        m.encrypted = archive_entry_is_encrypted(entry);
        m.size = archive_entry_size_is_set(entry) ? static_cast<uint64_t>(archive_entry_size(entry)) : 0;
        members.push_back(m);
        if (Failed(archive_read_data_skip(a.get()))) break;
    }
    said = archive_error_string(a.get()) ? archive_error_string(a.get()) : "damaged archive";
    return false;
}

bool ExtractInProcess(const std::string& archive, const std::vector<std::string>& paths, const std::string& work,
                      const Limits& limits, std::string& said) {
    std::set<std::string> wanted(paths.begin(), paths.end());
    Reader a = Open(archive, said);
    if (!a) return false;
    archive_entry* entry = nullptr;
    while (!wanted.empty()) {
        int rc = archive_read_next_header(a.get(), &entry);
        if (rc == ARCHIVE_EOF) break;
        if (Failed(rc)) {
            said = archive_error_string(a.get()) ? archive_error_string(a.get()) : "damaged archive";
            return false;
        }
        auto it = wanted.find(PathOf(entry));
        if (it == wanted.end() || archive_entry_filetype(entry) != AE_IFREG) continue;
        std::string relative = *it;
        wanted.erase(it);
        for (char& c : relative) if (c == '\\') c = '/';
        size_t slash = relative.rfind('/');
        if (slash != std::string::npos && !MakeDirectoriesInside(work, relative.substr(0, slash))) continue;
        if (!WriteMember(a.get(), work + "/" + relative, limits.memberBytes)) {
            said = archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot write " + relative;
            return false;
        }
    }
    return true;
}

}  // namespace dostools

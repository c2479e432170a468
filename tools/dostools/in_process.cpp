#include "in_process.h"

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <cstdint>
#include <memory>
#include <map>
#include <set>

#include "landing.h"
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

// The member's data, as libarchive reads it, into the sink.
Filled ReadData(archive* a, const ByteSink& sink) {
    unsigned char buffer[64 * 1024];
    for (;;) {
        la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
        if (n == 0) return Filled::Whole;
        if (n < 0) return Filled::Damaged;   // a warning too: a bad CRC is told that way
        if (!sink(std::span(buffer, static_cast<size_t>(n)))) return Filled::Stopped;
    }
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
    Landing landing(dir, limits, landed, stopped);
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
        const uint64_t declared =
            archive_entry_size_is_set(entry) ? static_cast<uint64_t>(archive_entry_size(entry)) : UINT64_MAX;
        Written result = landing.Land(listed, declared, archive_entry_mtime(entry),
                                      [&](const ByteSink& sink) { return ReadData(a.get(), sink); });
        if (result == Written::Failed) {
            said = archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot write " + listed;
            return false;
        }
    }
    return true;
}

}  // namespace dostools

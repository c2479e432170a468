#include "arj.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "arj_decode.h"
#include "dos/dosdate.h"

namespace dostools {
namespace {

constexpr unsigned char kMark0 = 0x60, kMark1 = 0xEA;
constexpr size_t kMaxBasicHeader = 2600;
constexpr size_t kLeastFirstHeader = 30;
constexpr off_t kMainHeaderSearch = 1 << 20;   // self-extracting archives put their code first

// Offsets inside a basic header.
enum : size_t {
    kFirstHeaderSize = 0,
    kHostOs = 3,
    kFlags = 4,
    kMethod = 5,
    kFileType = 6,
    kStamp = 8,
    kPackedSize = 12,
    kOriginalSize = 16,
    kCrc = 20,
    kAccessMode = 26,
};

constexpr unsigned kGarbled = 0x01, kVolume = 0x04, kExtFile = 0x08, kPathSymbols = 0x10, kBackup = 0x20;
enum FileType : unsigned char { kBinary = 0, kText = 1, kComment = 2, kDirectory = 3, kLabel = 4, kChapter = 5 };
enum HostOs : unsigned char { kUnix = 2, kNext = 8 };

class File {
public:
    explicit File(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~File() {
        if (fd_ >= 0) close(fd_);
    }
    bool Ok() const { return fd_ >= 0; }
    // Exactly size bytes at offset, else false.
    bool Read(off_t offset, void* to, size_t size) const {
        auto* p = static_cast<char*>(to);
        while (size > 0) {
            ssize_t n = pread(fd_, p, size, offset);
            if (n <= 0) return false;
            p += n, offset += n, size -= static_cast<size_t>(n);
        }
        return true;
    }
    // Up to to.size() bytes at offset; how many, 0 at the end or on an error.
    size_t ReadSome(off_t offset, std::span<unsigned char> to) const {
        ssize_t n = pread(fd_, to.data(), to.size(), offset);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    off_t Size() const {
        struct stat st{};
        return fstat(fd_, &st) == 0 ? st.st_size : 0;
    }

private:
    int fd_;
};

uint32_t U16(const unsigned char* p) { return p[0] | p[1] << 8; }
uint32_t U32(const unsigned char* p) { return U16(p) | U16(p + 2) << 16; }

// One header as it stands at an offset: its basic header, and the offset
// just past its extended headers, where the member's data begins.
struct Header {
    std::vector<unsigned char> basic;   // empty at the end of the archive
    bool unixSpecial = false;           // an extended header of links and devices ("U")
    off_t dataStart = 0;
};

bool ReadHeader(const File& file, off_t at, Header& header) {
    unsigned char head[4];
    if (!file.Read(at, head, 4) || head[0] != kMark0 || head[1] != kMark1) return false;
    size_t size = U16(head + 2);
    header = {};
    if (size == 0) {
        header.dataStart = at + 4;
        return true;
    }
    if (size > kMaxBasicHeader || size < kLeastFirstHeader) return false;
    header.basic.resize(size);
    unsigned char crc[4];
    if (!file.Read(at + 4, header.basic.data(), size) || !file.Read(at + 4 + static_cast<off_t>(size), crc, 4))
        return false;
    if (crc32(0, header.basic.data(), static_cast<uInt>(size)) != U32(crc)) return false;
    size_t first = header.basic[kFirstHeaderSize];
    if (first < kLeastFirstHeader || first >= size) return false;
    off_t next = at + 8 + static_cast<off_t>(size);
    for (;;) {   // the extended headers, each with its own check sum
        unsigned char length[2];
        if (!file.Read(next, length, 2)) return false;
        size_t extended = U16(length);
        next += 2;
        if (extended == 0) break;
        std::vector<unsigned char> data(extended + 4);
        if (!file.Read(next, data.data(), data.size())) return false;
        if (crc32(0, data.data(), static_cast<uInt>(extended)) != U32(data.data() + extended)) return false;
        if (data[0] == 'U') header.unixSpecial = true;
        next += static_cast<off_t>(data.size());
    }
    header.dataStart = next;
    return true;
}

// The name: the text after the fixed fields, up to its NUL.
std::string NameOf(const std::vector<unsigned char>& basic) {
    size_t from = basic[kFirstHeaderSize];
    const void* end = std::memchr(basic.data() + from, 0, basic.size() - from);
    size_t length = end ? static_cast<size_t>(static_cast<const unsigned char*>(end) - basic.data()) - from
                        : basic.size() - from;
    return std::string(reinterpret_cast<const char*>(basic.data() + from), length);
}

ArjMember MemberOf(const Header& header) {
    const std::vector<unsigned char>& b = header.basic;
    ArjMember arj;
    Member& m = arj.member;
    m.path = NameOf(b);
    unsigned type = b[kFileType];
    m.folder = type == kDirectory || type == kComment || type == kLabel || type == kChapter;
    m.regular = (type == kBinary || type == kText || m.folder) && !header.unixSpecial;
    m.encrypted = b[kFlags] & kGarbled;
    m.split = b[kFlags] & (kVolume | kExtFile);
    // arj writes what the archive declares: the original size, or all the
    // stored bytes of a member kept uncompressed, however many that is.
    m.size = U32(&b[kOriginalSize]);
    if (b[kMethod] == 0) m.size = std::max<uint64_t>(m.size, U32(&b[kPackedSize]));
    uint32_t access = U16(&b[kAccessMode]);
    if (b[kHostOs] == kUnix || b[kHostOs] == kNext) m.mode = access & 0777;
    else if (access & 0x01) m.mode = 0444;   // the DOS read-only attribute
    arj.hostOs = b[kHostOs];
    arj.flags = b[kFlags];
    arj.method = b[kMethod];
    arj.stamp = U32(&b[kStamp]);
    arj.packedSize = U32(&b[kPackedSize]);
    arj.originalSize = U32(&b[kOriginalSize]);
    arj.crc = U32(&b[kCrc]);
    arj.dataStart = header.dataStart;
    return arj;
}

// Plain members whose data the decoder reads: any other flag than the
// path's separator and the backup mark goes to arj, and so does a stored
// member whose sizes differ (arj writes all its stored bytes).
bool DecodedInProcess(const ArjMember& m) {
    return m.member.regular && !m.member.folder && (m.flags & ~(kPathSymbols | kBackup)) == 0 &&
           ArjMethodDecoded(m.method) && (m.method != 0 || m.packedSize == m.originalSize);
}

// As arj dates a file: Unix and NeXT hosts write a Unix time, the others a
// DOS date and time in local time.
time_t TimeOf(const ArjMember& m) {
    if (m.hostOs == kUnix || m.hostOs == kNext) return static_cast<time_t>(m.stamp);
    return dos::HostTimeOf(static_cast<uint16_t>(m.stamp >> 16), static_cast<uint16_t>(m.stamp & 0xFFFF));
}

// Decodes one member into landing; false, with why in said, when it fails.
bool DecodeInto(const File& file, const ArjMember& m, Landing& landing, std::string& said) {
    off_t at = m.dataStart;
    const PackedSource source = [&](std::span<unsigned char> to) {
        size_t n = file.ReadSome(at, to);
        at += static_cast<off_t>(n);
        return n;
    };
    ArjDecoded decoded = ArjDecoded::Whole;
    Written written = landing.Land(m.member.path, m.originalSize, TimeOf(m), [&](const ByteSink& sink) {
        decoded = DecodeArjMember(m.method, m.packedSize, m.originalSize, m.crc, source, sink);
        return decoded == ArjDecoded::Whole ? Filled::Whole : decoded == ArjDecoded::Stopped ? Filled::Stopped
                                                                                           : Filled::Damaged;
    });
    if (written != Written::Failed) return true;
    said = m.member.path + (decoded == ArjDecoded::BadCrc    ? ": CRC error"
                            : decoded == ArjDecoded::Damaged ? ": damaged data"
                                                             : ": cannot write");
    return false;
}

}  // namespace

bool ListArj(const std::string& archive, std::vector<ArjMember>& members, std::string& said) {
    members.clear();
    File file(archive);
    if (!file.Ok()) {
        said = "cannot open the archive";
        return false;
    }
    // The main header: the first mark whose header checks.
    const off_t size = file.Size();
    Header header;
    off_t at = 0;
    std::vector<unsigned char> window(64 * 1024);
    bool found = false;
    for (off_t base = 0; !found && base < std::min(size, kMainHeaderSearch); base += static_cast<off_t>(window.size()) - 1) {
        size_t n = static_cast<size_t>(std::min<off_t>(static_cast<off_t>(window.size()), size - base));
        if (!file.Read(base, window.data(), n)) break;
        for (size_t i = 0; i + 1 < n && !found; ++i)
            if (window[i] == kMark0 && window[i + 1] == kMark1 && ReadHeader(file, base + static_cast<off_t>(i), header) &&
                !header.basic.empty() && header.basic[kFileType] == kComment)
                found = true, at = base + static_cast<off_t>(i);
    }
    if (!found) {
        said = "not an ARJ archive";
        return false;
    }
    at = header.dataStart;
    for (;;) {
        if (!ReadHeader(file, at, header)) {
            said = "damaged archive";
            return false;
        }
        if (header.basic.empty()) return true;
        const uint64_t packed = U32(&header.basic[kPackedSize]);
        members.push_back(MemberOf(header));
        at = header.dataStart + static_cast<off_t>(packed);
        if (at > size) {
            said = "the archive is cut short";
            return false;
        }
    }
}

bool ExtractArjInProcess(const std::string& archive, const std::vector<ArjMember>& members,
                         std::vector<std::string>& paths, Landing& landing, std::string& said) {
    File file(archive);
    if (!file.Ok()) {
        said = "cannot open the archive";
        return false;
    }
    std::vector<std::string> left;
    for (const std::string& path : paths) {
        auto m = std::find_if(members.begin(), members.end(),
                              [&](const ArjMember& a) { return a.member.path == path && !a.member.folder; });
        if (m == members.end() || !DecodedInProcess(*m)) left.push_back(path);
        else if (!DecodeInto(file, *m, landing, said)) return false;
    }
    paths = std::move(left);
    return true;
}

bool ArjCanName(std::string_view path) {
    return !path.empty() && path[0] != '!' && path[0] != '-' && path.find_first_of("*?\\") == std::string_view::npos;
}

bool ExtractWithArj(const std::string& reader, const std::string& archive, const std::vector<std::string>& paths,
                    const std::string& work, const ChildLimits& limits, std::string& said) {
    // x keeps the paths below work, given whole (arj loops on a relative
    // base directory that starts with a dot); -p matches a name with its
    // whole path only; -+ leaves ARJ_SW unread; -i prints no progress; "--"
    // ends the switches, so that no name is read as one.
    std::error_code ec;
    std::string base = std::filesystem::absolute(work, ec).string();
    if (ec) return false;
    std::vector<std::string> command = {reader, "x", "-y", "-i", "-p", "-+", "--", archive, base + "/"};
    command.insert(command.end(), paths.begin(), paths.end());
    return RunCaptured(command, said, limits) == 0;
}

}  // namespace dostools

#include "dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "dos/dosdate.h"
#include "dos/drives.h"
#include "dos/files_host.h"
#include "dos/host_fs.h"
#include "dos/names.h"

namespace dos {
namespace {

uint32_t Clamp32(off_t v) { return v < 0 ? 0 : v > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(v); }

// The tests' full disk; UINT64_MAX is none.
uint64_t& DiskSpaceLeft() {
    static uint64_t left = UINT64_MAX;
    return left;
}

// False with errno set when not every byte could be written: a write that
// falls short without an error is a full disk.
bool WriteAll(int fd, std::span<const uint8_t> data) {
    uint64_t& diskSpaceLeft = DiskSpaceLeft();
    bool full = data.size() > diskSpaceLeft;
    if (full) data = data.first(static_cast<size_t>(diskSpaceLeft));
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (diskSpaceLeft != UINT64_MAX) diskSpaceLeft -= done;
    if (full) errno = ENOSPC;
    return !full;
}

// A path resolved to an existing entry, with its host status.
int ResolveExisting(std::string_view path, Resolved& r, struct stat& st) {
    if (int err = Resolve(path, r)) return err;
    if (!r.exists || HostStat(r.host, st) != 0) return kErrFileNotFound;
    return kOk;
}

bool IsReadOnlyFile(const Resolved& r, const struct stat& st) {
    return (HostAttributes(r.host, st, false) & kAttrReadOnly) != 0;
}

// DOS runs a file by its extension, so a program created or copied through
// DOS can be run on the host as well.
bool IsProgramName(std::string_view host) {
    size_t dot = host.rfind('.');
    if (dot == std::string_view::npos || host.find('/', dot) != std::string_view::npos) return false;
    std::string ext(host.substr(dot + 1));
    for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return ext == "EXE" || ext == "COM" || ext == "BAT";
}

}  // namespace

File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        (void)Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// Dropping a file that was written without closing it first loses its close
// error: the writers close it themselves and look at the result.
File::~File() { (void)Close(); }

int File::Open(std::string_view path, OpenMode mode) {
    (void)Close();
    Resolved r;
    struct stat st{};
    if (int err = ResolveExisting(path, r, st)) return err;
    if (!S_ISREG(st.st_mode)) return kErrAccessDenied;
    if (mode != OpenMode::Read) {
        if (int err = MayChange(r, true)) return err;
        if (IsReadOnlyFile(r, st)) return kErrAccessDenied;
    }
    if (mode == OpenMode::Read) {
        fd_ = HostOpenRead(r.host);
        return fd_ < 0 ? DosError(errno) : kOk;
    }
    fd_ = open(r.host.c_str(), (mode == OpenMode::Write ? O_WRONLY : O_RDWR) | O_CLOEXEC);
    return fd_ < 0 ? DosError(errno) : kOk;
}

int File::Create(std::string_view path) {
    (void)Close();
    Resolved r;
    if (int err = Resolve(path, r)) return err;
    if (int err = MayChange(r, true)) return err;
    if (r.exists) {
        struct stat st{};
        if (stat(r.host.c_str(), &st) != 0) return DosError(errno);
        if (!S_ISREG(st.st_mode) || IsReadOnlyFile(r, st)) return kErrAccessDenied;
    }
    bool program = IsProgramName(r.host);
    fd_ = open(r.host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, program ? 0777 : 0666);
    if (fd_ < 0) return DosError(errno);
    struct stat made{};
    if (program && r.exists && fstat(fd_, &made) == 0)
        fchmod(fd_, made.st_mode | ((made.st_mode & 0444) >> 2));   // executable wherever readable
    if (!r.exists) ForgetDirTable(r.hostParent);
    return kOk;
}

int File::Read(std::span<uint8_t> buffer, size_t& got) {
    got = 0;
    if (fd_ < 0) return kErrInvalidHandle;
    while (got < buffer.size()) {
        ssize_t n = read(fd_, buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return DosError(errno);
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return kOk;
}

int File::Write(std::span<const uint8_t> data) {
    if (fd_ < 0) return kErrInvalidHandle;
    if (!WriteAll(fd_, data)) return errno == EBADF ? kErrAccessDenied : DosError(errno);
    return kOk;
}

int File::ReadAt(uint64_t position, std::span<uint8_t> buffer, size_t& got) {
    got = 0;
    if (fd_ < 0) return kErrInvalidHandle;
    while (got < buffer.size()) {
        ssize_t n = pread(fd_, buffer.data() + got, buffer.size() - got, static_cast<off_t>(position + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return DosError(errno);
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return kOk;
}

int File::Seek(uint32_t position) {
    if (fd_ < 0) return kErrInvalidHandle;
    return lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0 ? DosError(errno) : kOk;
}

uint32_t File::Position() const { return fd_ < 0 ? 0 : Clamp32(lseek(fd_, 0, SEEK_CUR)); }

uint32_t File::Size() const {
    struct stat st{};
    return fd_ < 0 || fstat(fd_, &st) != 0 ? 0 : Clamp32(st.st_size);
}

int File::Truncate() {
    if (fd_ < 0) return kErrInvalidHandle;
    off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at < 0 || ftruncate(fd_, at) != 0) return errno == EINVAL ? kErrAccessDenied : DosError(errno);
    return kOk;
}

int File::Commit() {
    if (fd_ < 0) return kErrInvalidHandle;
    return fdatasync(fd_) == 0 ? kOk : DosError(errno);
}

int File::GetDateTime(uint16_t& date, uint16_t& time) const {
    date = time = 0;
    struct stat st{};
    if (fd_ < 0) return kErrInvalidHandle;
    if (fstat(fd_, &st) != 0) return DosError(errno);
    PackHostTime(st.st_mtime, date, time);
    return kOk;
}

int File::SetDateTime(uint16_t date, uint16_t time) {
    if (fd_ < 0) return kErrInvalidHandle;
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = HostTimeOf(date, time);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    return futimens(fd_, times) == 0 ? kOk : DosError(errno);
}

int File::Close() {
    if (fd_ < 0) return kErrInvalidHandle;
    int rc = close(fd_);
    fd_ = -1;
    return rc == 0 ? kOk : DosError(errno);
}

void SimulateDiskSpace(uint64_t bytes) { DiskSpaceLeft() = bytes; }

void TextFile::Start(uint64_t limit, size_t maxLine) {
    buffer_.clear();
    start_ = 0;
    left_ = limit;
    maxLine_ = maxLine;
    eof_ = false;
}

int TextFile::Open(std::string_view path, uint64_t limit) {
    Start(limit, 255);
    return file_.Open(path, OpenMode::Read);
}

int TextFile::OpenHost(const std::string& hostPath, uint64_t limit, size_t maxLine) {
    Start(limit, maxLine);
    (void)file_.Close();
    file_.fd_ = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    return file_.fd_ < 0 ? DosError(errno) : kOk;
}

bool TextFile::ReadLine(std::string& line) {
    const size_t kMaxLine = maxLine_;
    constexpr uint8_t kCtrlZ = 0x1A;
    line.clear();
    bool any = false;
    auto finish = [&] {
        if (line.size() > kMaxLine) line.resize(kMaxLine);
        return any;
    };
    for (;;) {
        if (start_ >= buffer_.size()) {
            if (eof_ || !file_.IsOpen() || left_ == 0) return finish();
            buffer_.resize(static_cast<size_t>(std::min<uint64_t>(4096, left_)));
            size_t got = 0;
            if (file_.Read(buffer_, got) != kOk) got = 0;
            buffer_.resize(got);
            left_ -= got;
            start_ = 0;
            if (got == 0) {
                eof_ = true;
                return finish();
            }
        }
        uint8_t c = buffer_[start_++];
        if (c == kCtrlZ) {
            eof_ = true;
            buffer_.clear();
            start_ = 0;
            return finish();
        }
        any = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return finish();
        }
        // One byte past the limit, so that the CR of a CR LF right there is seen.
        if (line.size() <= kMaxLine) line += static_cast<char>(c);
    }
}

int ReadWholeFile(std::string_view path, std::string& contents) {
    contents.clear();
    File f;
    if (int err = f.Open(path, OpenMode::Read)) return err;
    uint8_t chunk[65536];
    for (;;) {
        size_t got = 0;
        if (int err = f.Read(chunk, got)) return err;
        if (got == 0) break;
        contents.append(reinterpret_cast<const char*>(chunk), got);
    }
    return kOk;
}

int ReplaceFile(std::string_view path, std::string_view contents) {
    Resolved r;
    if (int err = Resolve(path, r)) return err;
    if (int err = MayChange(r, true)) return err;
    mode_t umaskNow = umask(0);
    umask(umaskNow);
    mode_t mode = 0666 & ~umaskNow;
    // Through a link, the file it names is replaced and the link stays a link.
    std::string target = r.exists ? RealOr(r.host) : r.host;
    size_t slash = target.rfind('/');
    std::string dir = slash == 0 ? "/" : target.substr(0, slash);
    if (r.exists) {
        struct stat st{};
        if (stat(target.c_str(), &st) != 0) return DosError(errno);
        if (!S_ISREG(st.st_mode) || IsReadOnlyFile(r, st)) return kErrAccessDenied;
        mode = st.st_mode & 07777;
    }
    std::string temp = dir + (dir == "/" ? "" : "/") + ".korv-XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return DosError(errno);
    if (r.exists) CopyStoredAttributes(target, fd);
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    bool ok = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return DosError(err ? err : EIO);
    }
    if (int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    ForgetDirTable(r.hostParent);
    ForgetDirTable(dir);
    return kOk;
}

int DeleteFile(std::string_view path) {
    Resolved r;
    struct stat st{};
    if (int err = ResolveExisting(path, r, st)) return err;
    if (S_ISDIR(st.st_mode) || IsReadOnlyFile(r, st)) return kErrAccessDenied;
    if (int err = MayChange(r, false)) return err;
    if (unlink(r.host.c_str()) != 0) return DosError(errno);
    ForgetDirTable(r.hostParent);
    return kOk;
}

int RenameFile(std::string_view from, std::string_view to) {
    Resolved a, b;
    struct stat st{};
    if (int err = ResolveExisting(from, a, st)) return err;
    if (int err = Resolve(to, b)) return err;
    if (a.drive != b.drive) return kErrNotSameDrive;
    if (b.exists) return kErrAccessDenied;
    if (int err = MayChange(a, false)) return err;
    if (int err = MayChange(b, false)) return err;
    if (rename(a.host.c_str(), b.host.c_str()) != 0) return DosError(errno);
    ForgetDirTable(a.hostParent);
    ForgetDirTable(b.hostParent);
    return kOk;
}

bool LeavesItsDrive(std::string_view path) {
    std::string p(path);
    for (;;) {
        Resolved r;
        struct stat st{};
        if (Resolve(p, r) == kOk && lstat(r.host.c_str(), &st) == 0) {
            char real[PATH_MAX];
            return !realpath(r.host.c_str(), real) || !IsInside(real, RealOr(r.root));
        }
        size_t cut = p.find_last_of("\\:");
        if (cut == std::string::npos || (p[cut] == '\\' && cut + 1 == p.size() && (cut == 0 || p[cut - 1] == ':')))
            return false;   // nothing of it resolves, or its drive's root is missing
        p.resize(p[cut] == ':' ? cut + 1 : cut);
        if (p.ends_with(':')) p += '\\';
    }
}

int MakeDirectory(std::string_view path) {
    Resolved r;
    if (int err = Resolve(path, r)) return err;
    if (r.exists || r.dosParts.empty()) return kErrAccessDenied;
    if (int err = MayChange(r, false)) return err;
    if (mkdir(r.host.c_str(), 0777) != 0) return DosError(errno);
    ForgetDirTable(r.hostParent);
    return kOk;
}

int RemoveDirectory(std::string_view path) {
    Resolved r;
    struct stat st{};
    if (int err = ResolveExisting(path, r, st)) return err == kErrFileNotFound ? kErrPathNotFound : err;
    if (!S_ISDIR(st.st_mode)) return kErrPathNotFound;
    std::string full = DosPathOf(r), current = CurrentDirectory(r.drive);
    if (r.dosParts.empty() || current == full || current.starts_with(full + "\\")) return kErrCurrentDirectory;
    if (int err = MayChange(r, false)) return err;
    // A link to a directory goes as a link: what it names stays as it is.
    struct stat link{};
    bool isLink = lstat(r.host.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    if ((isLink ? unlink(r.host.c_str()) : rmdir(r.host.c_str())) != 0)
        return DosError(errno == ENOENT ? ENOENT : EACCES);
    ForgetDirTable(r.hostParent);
    ForgetDirTable(r.host);
    return kOk;
}

int GetAttributes(std::string_view path, uint8_t& attr) {
    attr = 0;
    Resolved r;
    struct stat st{};
    if (int err = ResolveExisting(path, r, st)) return err;
    attr = HostAttributes(r.host, st, DriveReadOnly(r.drive));
    return kOk;
}

int SetAttributes(std::string_view path, uint8_t attr) {
    Resolved r;
    struct stat st{};
    if (int err = ResolveExisting(path, r, st)) return err;
    if (int err = MayChange(r, true)) return err;
    return StoreAttributes(r.host, st, attr);
}

}  // namespace dos

#include "dos/host_fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "dos/iso9660.h"

namespace dos {
namespace {

struct Mounted {
    std::string path;
    int fd = -1;
    dev_t device = 0;   // a device number of its own, so that directory identities stay apart
    std::unique_ptr<iso::Image> image;
};

std::vector<Mounted>& Images() {
    static std::vector<Mounted> images;
    return images;
}

// The image holding host and the path inside it ("" for its root).
Mounted* Find(const std::string& host, std::string& inner) {
    for (Mounted& m : Images()) {
        if (host == m.path) {
            inner.clear();
            return &m;
        }
        if (host.size() > m.path.size() && host.compare(0, m.path.size(), m.path) == 0 && host[m.path.size()] == '/') {
            inner = host.substr(m.path.size() + 1);
            while (!inner.empty() && inner.back() == '/') inner.pop_back();
            return &m;
        }
    }
    return nullptr;
}

// Where a host path lies: on the host, or in an image (found there or not,
// errno set as the host would set it).
enum class Place { Host, InImage, MissingInImage };

Place Lookup(const std::string& host, Mounted*& m, iso::Entry& e) {
    std::string inner;
    m = Find(host, inner);
    if (!m) return Place::Host;
    if (m->image->Lookup(inner, e)) return Place::InImage;
    errno = ENOENT;
    return Place::MissingInImage;
}

// The copies of image files that the fatal-signal path removes: a fixed table,
// so that a handler can walk it without allocating.
constexpr int kMostCopyPaths = 256;
char copyPaths[kMostCopyPaths][PATH_MAX];
volatile sig_atomic_t copyPathCount = 0;

void NoteCopyPath(const std::string& path) {
    if (copyPathCount >= kMostCopyPaths || path.size() >= PATH_MAX) return;
    std::memcpy(copyPaths[copyPathCount], path.c_str(), path.size() + 1);
    copyPathCount = copyPathCount + 1;
}

void ForgetCopyPath(const std::string& path) {
    for (int i = copyPathCount - 1; i >= 0; --i)
        if (path == copyPaths[i]) {
            for (int j = i; j + 1 < copyPathCount; ++j) std::memcpy(copyPaths[j], copyPaths[j + 1], PATH_MAX);
            copyPathCount = copyPathCount - 1;
            return;
        }
}

bool CopyOut(iso::Image& image, const iso::Entry& e, int fd) {
    // No bigger than the file: most are small, and a fresh 256 KB buffer
    // costs more than their bytes.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::clamp<uint64_t>(e.size, 1, 256 * 1024)));
    for (uint64_t at = 0; at < e.size;) {
        size_t got = 0;
        if (!image.Read(e, at, buffer, got)) return false;
        if (got == 0) break;   // an extent cut short by the image's end
        for (size_t done = 0; done < got;) {
            ssize_t n = write(fd, buffer.data() + done, got - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        at += got;
    }
    return true;
}

}  // namespace

bool MountImage(const std::string& hostPath) {
    for (const Mounted& m : Images())
        if (m.path == hostPath) return true;
    int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    auto image = iso::Image::Open(iso::ReadFromDescriptor(fd), static_cast<uint64_t>(st.st_size));
    if (!image) {
        close(fd);
        return false;
    }
    Mounted m;
    m.path = hostPath;
    m.fd = fd;
    m.device = static_cast<dev_t>(0x150000 + Images().size());
    m.image = std::move(image);
    Images().push_back(std::move(m));
    return true;
}

void ForgetImages() {
    for (Mounted& m : Images()) close(m.fd);
    Images().clear();
}

bool InImage(const std::string& host) {
    std::string inner;
    return Find(host, inner) != nullptr;
}

std::string ImageVolumeId(const std::string& root) {
    std::string inner;
    Mounted* m = Find(root, inner);
    return m && inner.empty() ? m->image->VolumeId() : "";
}

int HostStat(const std::string& path, struct stat& st) {
    CountHostCall();
    Mounted* m = nullptr;
    iso::Entry e;
    switch (Lookup(path, m, e)) {
    case Place::Host: return stat(path.c_str(), &st);
    case Place::MissingInImage: return -1;
    case Place::InImage: break;
    }
    st = {};
    st.st_dev = m->device;
    st.st_ino = e.extent + 1ull;
    st.st_mode = e.directory ? (S_IFDIR | 0555) : (S_IFREG | 0444);
    st.st_nlink = 1;
    st.st_size = e.directory ? 0 : static_cast<off_t>(e.size);
    st.st_mtim.tv_sec = e.mtime;
    return 0;
}

int HostLinkStat(const std::string& path, struct stat& st) {
    if (InImage(path)) return HostStat(path, st);
    CountHostCall();
    return lstat(path.c_str(), &st);
}

namespace {

HostKind KindOf(unsigned char type) {
    switch (type) {
    case DT_REG: return HostKind::File;
    case DT_DIR: return HostKind::Directory;
    case DT_LNK: return HostKind::Link;
    case DT_UNKNOWN: return HostKind::Unknown;
    default: return HostKind::Other;
    }
}

}  // namespace

bool HostListDirectory(const std::string& dir, std::vector<std::string>& names, std::vector<HostKind>& kinds,
                       struct stat& dirStat) {
    names.clear();
    kinds.clear();
    std::string inner;
    if (Mounted* m = Find(dir, inner)) {
        std::vector<iso::Entry> found;
        if (HostStat(dir, dirStat) != 0 || !m->image->List(inner, found)) return false;
        for (auto& e : found) {
            names.push_back(std::move(e.name));
            kinds.push_back(e.directory ? HostKind::Directory : HostKind::File);
        }
        return true;
    }
    CountHostCall();
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // The entries straight from the kernel: the directory's own stat comes
    // from the same descriptor, with nothing asked twice.
    bool read = fstat(fd, &dirStat) == 0;
    alignas(dirent64) char buffer[32 * 1024];
    for (ssize_t got = 0; read && (got = getdents64(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            read = errno == EINTR;
            continue;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            std::string_view n = entry->d_name;
            if (n == "." || n == "..") continue;
            names.emplace_back(n);
            kinds.push_back(KindOf(entry->d_type));
        }
    }
    close(fd);
    return read;
}

bool HostCanSearch(const std::string& dir, const struct stat& dirStat) {
    // Search permission for all says it without asking the host.
    constexpr mode_t kSearchForAll = S_IXUSR | S_IXGRP | S_IXOTH;
    if ((dirStat.st_mode & kSearchForAll) == kSearchForAll || InImage(dir)) return true;
    CountHostCall();
    return access(dir.c_str(), X_OK) == 0;
}

bool HostCanList(const std::string& dir) {
    std::string inner;
    if (Mounted* m = Find(dir, inner)) {
        iso::Entry e;
        return m->image->Lookup(inner, e) && e.directory;
    }
    CountHostCall();
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

namespace {
std::atomic<uint64_t> hostCalls{0};
}

uint64_t HostCalls() { return hostCalls.load(std::memory_order_relaxed); }
void CountHostCall() { hostCalls.fetch_add(1, std::memory_order_relaxed); }

int HostOpenRead(const std::string& path) {
    Mounted* m = nullptr;
    iso::Entry e;
    switch (Lookup(path, m, e)) {
    case Place::Host: return open(path.c_str(), O_RDONLY | O_CLOEXEC);
    case Place::MissingInImage: return -1;
    case Place::InImage: break;
    }
    if (e.directory) {
        errno = EISDIR;
        return -1;
    }
    int fd = memfd_create("korvane-image-file", MFD_CLOEXEC);
    if (fd < 0) return -1;
    if (!CopyOut(*m->image, e, fd) || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        errno = EIO;
        return -1;
    }
    return fd;
}

ImageCopies::~ImageCopies() {
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
        if (unlink(it->c_str()) != 0) rmdir(it->c_str());
        ForgetCopyPath(*it);
    }
    if (!dir_.empty()) {
        rmdir(dir_.c_str());
        ForgetCopyPath(dir_);
    }
}

std::string ImageCopies::HostFileFor(const std::string& host) {
    Mounted* m = nullptr;
    iso::Entry e;
    switch (Lookup(host, m, e)) {
    case Place::Host: return host;
    case Place::MissingInImage: return "";
    case Place::InImage: break;
    }
    if (e.directory) return "";
    if (dir_.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/korvane-image-XXXXXX";
        if (!mkdtemp(pattern.data())) return "";
        dir_ = pattern;
        NoteCopyPath(dir_);
    }
    // The child sees each file under its own name: the first copy in the
    // private directory itself, each further one in a folder of its own, as
    // two may share a name.
    std::string folder = dir_;
    if (!files_.empty()) {
        folder = dir_ + "/" + std::to_string(files_.size());
        if (mkdir(folder.c_str(), 0700) != 0) return "";
        files_.push_back(folder);
        NoteCopyPath(folder);
    }
    std::string name = host.substr(host.rfind('/') + 1);
    std::string copy = folder + "/" + name;
    int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "";
    files_.push_back(copy);
    NoteCopyPath(copy);
    bool ok = CopyOut(*m->image, e, fd);
    timespec times[2] = {{e.mtime, 0}, {e.mtime, 0}};
    ok = futimens(fd, times) == 0 && ok;
    ok = close(fd) == 0 && ok;
    return ok ? copy : "";
}

void RemoveImageCopiesNow() {
    for (int i = copyPathCount - 1; i >= 0; --i)
        if (unlink(copyPaths[i]) != 0) rmdir(copyPaths[i]);
    copyPathCount = 0;
}

}  // namespace dos

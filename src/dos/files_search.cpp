// Directory search: the entries of one directory that match a DOS pattern and
// an attribute mask, in the order an ISO 9660 disc gives them (by the padded
// 8.3 name), "." and ".." first outside a root.
//
// A search lists its directory once and reads an entry's host file only for
// what it must tell: the kind of entry comes from the listing (a link or an
// entry of unknown kind is looked at), the stored attributes when the mask
// leaves hidden or system entries out, the rest when the entry is asked for
// whole.
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>

#include "dos/dosdate.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/files_host.h"
#include "dos/host_fs.h"
#include "dos/names.h"

namespace dos {
namespace {

std::string HostParent(const std::string& host) {
    size_t slash = host.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : host.substr(0, slash);
}

std::string HostChild(const std::string& dir, std::string_view name) {
    std::string path = dir;
    if (path != "/") path += '/';
    path += name;
    return path;
}

// The table's entries that a pattern names, by their padded 8.3 name.
using Match = std::pair<std::string, const NamePair*>;

std::vector<Match> Matching(const DirTable& table, std::string_view namePart, const std::string& fcbPattern) {
    std::vector<Match> matched;
    if (HasWildcards(namePart)) {
        for (const auto& e : table.Entries())
            if (std::string key = FcbForm(e.dos); FcbMatches(fcbPattern, key)) matched.emplace_back(std::move(key), &e);
    } else if (const NamePair* e = table.Find(namePart)) {
        matched.emplace_back("", e);
    } else if (std::string cut = NewDosName(namePart); !cut.empty()) {
        if ((e = table.Find(cut))) matched.emplace_back("", e);
    }
    std::sort(matched.begin(), matched.end());
    return matched;
}

}  // namespace

bool DirectoryReadable(std::string_view path) {
    Resolved dir;
    return Resolve(path, dir) == kOk && dir.exists && HostCanList(dir.host);
}

const SearchRec& DirSearch::Found() const {
    static const SearchRec none;
    if (index_ >= found_.size()) return none;
    Fill(found_[index_]);
    return found_[index_].rec;
}

const std::string& DirSearch::FoundName() const {
    static const std::string none;
    return index_ < found_.size() ? found_[index_].rec.name : none;
}

bool DirSearch::FoundDirectory() const { return index_ < found_.size() && found_[index_].directory; }

bool DirSearch::FoundOffDrive() const { return index_ < found_.size() && found_[index_].rec.offDrive; }

int DirSearch::First(std::string_view pattern, uint8_t attrMask) {
    size_t split = pattern.find_last_of("\\/:");
    std::string_view dirPart = split == std::string_view::npos ? std::string_view{} : pattern.substr(0, split + 1);
    std::string_view namePart = pattern.substr(dirPart.size());

    Forget();
    Resolved dir;
    if (int err = Resolve(dirPart, dir)) return err;
    if (!dir.exists) return kErrPathNotFound;
    drive_ = dir.drive;
    readOnly_ = DriveReadOnly(dir.drive);
    root_ = dir.root;
    hostDir_ = dir.host;
    realRoot_.clear();
    return Search(dir.dosParts.empty(), namePart, attrMask);
}

int DirSearch::FirstIn(const DirSearch& parent, std::string_view directory, uint8_t attrMask) {
    const NamePair* pair = parent.table_ ? parent.table_->Find(directory) : nullptr;
    std::string hostDir = pair ? HostChild(parent.hostDir_, pair->host) : "";
    drive_ = parent.drive_;
    readOnly_ = parent.readOnly_;
    root_ = parent.root_;
    realRoot_ = parent.realRoot_;
    Forget();   // the parent may be this search
    if (!pair) return kErrPathNotFound;
    hostDir_ = std::move(hostDir);
    return Search(false, "*.*", attrMask);
}

void DirSearch::Forget() {
    found_.clear();
    index_ = 0;
    table_.reset();
    identity_ = {};
}

int DirSearch::Search(bool atRoot, std::string_view namePart, uint8_t attrMask) {
    mask_ = attrMask;
    storedAttributes_ = !InImage(hostDir_);
    if (attrMask == kAttrLabel) {   // the label alone: the directory need not be read
        struct stat st{};
        if (HostStat(hostDir_, st) != 0 || !S_ISDIR(st.st_mode)) return kErrPathNotFound;
        identity_ = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    } else {
        table_ = ReadDirTable(hostDir_, true);
        if (!table_) return kErrPathNotFound;
        identity_ = table_->identity;
        dirTime_ = table_->mtime.tv_sec;
    }
    if (namePart.empty()) return kErrNoMoreFiles;
    const std::string fcbPattern = FcbForm(namePart);

    auto add = [&](std::string name, bool directory) {
        Candidate c;
        c.rec.name = std::move(name);
        c.directory = directory;
        c.settled = c.usable = true;
        found_.push_back(std::move(c));
    };
    if ((attrMask & kAttrLabel) && atRoot) {
        std::string label = DriveLabel(drive_);
        if (!label.empty() && FcbMatches(fcbPattern, FcbForm(label))) {
            add(label, false);
            found_.back().rec.attr = kAttrLabel;
            found_.back().filled = true;
        }
    }
    if (attrMask == kAttrLabel) return found_.empty() ? kErrNoMoreFiles : kOk;

    if (!atRoot && (attrMask & kAttrDirectory)) {
        for (const char* dots : {".", ".."})
            if (FcbMatches(fcbPattern, FcbForm(dots))) add(dots, true);
    }

    // Where the host lets no one look at the entries, none shows.
    const auto matched = table_->searchable ? Matching(*table_, namePart, fcbPattern) : std::vector<Match>{};
    found_.reserve(found_.size() + matched.size());
    for (const auto& [key, pair] : matched) {
        Candidate c;
        c.pair = pair;
        c.rec.name = pair->dos;
        found_.push_back(std::move(c));
    }
    return SkipUnwanted();
}

int DirSearch::Next() {
    if (index_ < found_.size()) ++index_;
    return SkipUnwanted();
}

int DirSearch::SkipUnwanted() {
    while (index_ < found_.size() && !Wanted(found_[index_])) ++index_;
    return index_ < found_.size() ? kOk : kErrNoMoreFiles;
}

std::string DirSearch::HostOf(const Candidate& c) const {
    if (c.pair) return HostChild(hostDir_, c.pair->host);
    return c.rec.name == ".." ? HostParent(hostDir_) : hostDir_;
}

// Only files and directories show; a hidden, system or directory entry only
// when the mask has its bit.
bool DirSearch::Wanted(Candidate& c) const {
    Settle(c);
    if (!c.usable) return false;
    if (c.filled) return (c.rec.attr & (kAttrHidden | kAttrSystem | kAttrDirectory) & ~mask_) == 0;
    const uint8_t leftOut = (kAttrHidden | kAttrSystem | kAttrDirectory) & ~mask_;
    if ((leftOut & kAttrDirectory) && c.directory) return false;
    if (!c.pair || !(leftOut & (kAttrHidden | kAttrSystem))) return true;
    uint8_t bits = 0;
    if (int stored = Stored(c); stored >= 0) bits = static_cast<uint8_t>(stored);
    if (c.pair->host.starts_with(".")) bits |= kAttrHidden;
    return (bits & leftOut) == 0;
}

// What the entry is: the listing's word for files and directories; a link,
// or an entry the listing does not name, looked at (a link is followed, and
// told off the drive when its target is).
void DirSearch::Settle(Candidate& c) const {
    if (c.settled) return;
    c.settled = true;
    HostKind kind = c.pair->kind;
    const std::string host = HostOf(c);
    struct stat st{};
    if (kind == HostKind::Unknown) {
        if (HostLinkStat(host, st) != 0) return;
        kind = S_ISLNK(st.st_mode) ? HostKind::Link : S_ISDIR(st.st_mode) ? HostKind::Directory
             : S_ISREG(st.st_mode) ? HostKind::File : HostKind::Other;
        c.statted = kind != HostKind::Link;
    }
    if (kind == HostKind::Link) {
        if (HostStat(host, st) != 0) return;
        c.statted = true;
        if (realRoot_.empty()) realRoot_ = RealOr(root_);
        char real[PATH_MAX];
        CountHostCall();
        c.rec.offDrive = realpath(host.c_str(), real) == nullptr || !IsInside(real, realRoot_);
        kind = S_ISDIR(st.st_mode) ? HostKind::Directory : S_ISREG(st.st_mode) ? HostKind::File : HostKind::Other;
    }
    if (c.statted) {
        c.mode = st.st_mode;
        c.size = static_cast<uint64_t>(st.st_size);
        c.mtime = st.st_mtime;
    }
    c.usable = kind == HostKind::File || kind == HostKind::Directory;
    c.directory = kind == HostKind::Directory;
}

int DirSearch::Stored(Candidate& c) const {
    if (c.stored != kNotRead) return c.stored;
    c.stored = -1;
    if (!storedAttributes_) return c.stored;
    c.stored = StoredAttributes(HostOf(c));
    // One answer for the whole directory: its file system keeps none.
    if (c.stored < 0 && (errno == ENOTSUP || errno == EOPNOTSUPP)) storedAttributes_ = false;
    return c.stored;
}

void DirSearch::Fill(Candidate& c) const {
    if (c.filled) return;
    c.filled = true;
    const std::string host = HostOf(c);
    struct stat st{};
    if (!c.pair && c.rec.name == ".") {
        c.statted = true;
        c.mtime = dirTime_;
    } else if (!c.statted && HostStat(host, st) == 0) {
        // ".." of a parent that cannot be read shows with no date and no size.
        c.statted = true;
        c.mode = st.st_mode;
        c.size = static_cast<uint64_t>(st.st_size);
        c.mtime = st.st_mtime;
    }
    if (!c.pair) {
        c.rec.attr = kAttrDirectory;
    } else {
        st.st_mode = c.statted ? c.mode : c.directory ? S_IFDIR : S_IFREG;
        c.rec.attr = HostAttributes(host, st, readOnly_, Stored(c));
    }
    PackHostTime(c.statted ? static_cast<time_t>(c.mtime) : 0, c.rec.date, c.rec.time);
    if (c.statted && c.pair && !c.directory)
        c.rec.size = c.size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(c.size);
}

}  // namespace dos

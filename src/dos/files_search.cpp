// Directory search: the entries of one directory that match a DOS pattern and
// an attribute mask, in the order an ISO 9660 disc gives them (by the padded
// 8.3 name), "." and ".." first outside a root.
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

bool Wanted(uint8_t attr, uint8_t mask) {
    constexpr uint8_t kSpecial = kAttrHidden | kAttrSystem | kAttrDirectory;
    return (attr & kSpecial & ~mask) == 0;
}

SearchRec Entry(std::string name, const std::string& host, const struct stat& st, bool readOnlyDrive) {
    SearchRec rec;
    rec.name = std::move(name);
    rec.attr = HostAttributes(host, st, readOnlyDrive);
    PackHostTime(st.st_mtime, rec.date, rec.time);
    if (S_ISREG(st.st_mode)) rec.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    return rec;
}

std::string HostParent(const std::string& host) {
    size_t slash = host.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : host.substr(0, slash);
}

}  // namespace

const SearchRec& DirSearch::Found() const {
    static const SearchRec none;
    return index_ < entries_.size() ? entries_[index_] : none;
}

int DirSearch::First(std::string_view pattern, uint8_t attrMask) {
    entries_.clear();
    index_ = 0;
    size_t split = pattern.find_last_of("\\/:");
    std::string_view dirPart = split == std::string_view::npos ? std::string_view{} : pattern.substr(0, split + 1);
    std::string_view namePart = pattern.substr(dirPart.size());

    Resolved dir;
    if (int err = Resolve(dirPart, dir)) return err;
    struct stat dirStat{};
    if (!dir.exists || HostStat(dir.host, dirStat) != 0 || !S_ISDIR(dirStat.st_mode)) return kErrPathNotFound;
    bool root = dir.dosParts.empty();
    bool readOnly = DriveReadOnly(dir.drive);
    std::string fcbPattern = FcbForm(namePart);
    if (namePart.empty()) return kErrNoMoreFiles;

    if ((attrMask & kAttrLabel) && root) {
        std::string label = DriveLabel(dir.drive);
        if (!label.empty() && FcbMatches(fcbPattern, FcbForm(label))) {
            SearchRec rec;
            rec.name = label;
            rec.attr = kAttrLabel;
            entries_.push_back(rec);
        }
    }
    if (attrMask == kAttrLabel) return entries_.empty() ? kErrNoMoreFiles : kOk;

    if (!root && (attrMask & kAttrDirectory)) {
        // ".." of a parent that cannot be read shows with no date and no size.
        struct stat parent{};
        (void)HostStat(HostParent(dir.host), parent);
        if (FcbMatches(fcbPattern, FcbForm("."))) entries_.push_back(Entry(".", dir.host, dirStat, readOnly));
        if (FcbMatches(fcbPattern, FcbForm(".."))) entries_.push_back(Entry("..", dir.host, parent, readOnly));
        for (size_t i = entries_.size(); i-- > 0;)
            if (entries_[i].name.starts_with(".")) entries_[i].attr = kAttrDirectory;
    }
    size_t sortedFrom = entries_.size();

    auto table = ReadDirTable(dir.host, true);
    if (!table) return kErrPathNotFound;
    std::vector<const NamePair*> candidates;
    if (HasWildcards(namePart)) {
        for (const auto& e : table->Entries())
            if (FcbMatches(fcbPattern, FcbForm(e.dos))) candidates.push_back(&e);
    } else if (const NamePair* e = table->Find(namePart)) {
        candidates.push_back(e);
    } else if (std::string cut = NewDosName(namePart); !cut.empty()) {
        if ((e = table->Find(cut))) candidates.push_back(e);
    }
    std::string realRoot;   // the drive's root with its links resolved, once a link needs it
    for (const NamePair* e : candidates) {
        std::string host = dir.host == "/" ? "/" + e->host : dir.host + "/" + e->host;
        struct stat st{};
        if (HostStat(host, st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) continue;
        SearchRec rec = Entry(e->dos, host, st, readOnly);
        if (!Wanted(rec.attr, attrMask)) continue;
        if (struct stat link{}; lstat(host.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            if (realRoot.empty()) realRoot = RealOr(dir.root);
            char real[PATH_MAX];
            rec.offDrive = realpath(host.c_str(), real) == nullptr || !IsInside(real, realRoot);
        }
        entries_.push_back(std::move(rec));
    }
    std::sort(entries_.begin() + static_cast<long>(sortedFrom), entries_.end(),
              [](const SearchRec& a, const SearchRec& b) { return FcbForm(a.name) < FcbForm(b.name); });
    return entries_.empty() ? kErrNoMoreFiles : kOk;
}

int DirSearch::Next() {
    if (index_ + 1 >= entries_.size()) {
        index_ = entries_.size();
        return kErrNoMoreFiles;
    }
    ++index_;
    return kOk;
}

}  // namespace dos

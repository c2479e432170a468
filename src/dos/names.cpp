#include "dos/names.h"

#include <sys/stat.h>

#include <algorithm>
#include <numeric>
#include <map>
#include <set>
#include <ctime>

#include "dos/codepage.h"
#include "dos/host_fs.h"

namespace dos {
namespace {

constexpr std::string_view kNamePunctuation = "!#$%&'()-@^_`{}~";

bool IsNameChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80 ||
           kNamePunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

// The host name in code page 437, or false when a character has no byte there.
bool HostToCp437(std::string_view host, std::string& out) {
    out.clear();
    for (size_t i = 0; i < host.size();) {
        int b = UnicodeToCp437(DecodeUtf8(host, i));
        if (b < 0) return false;
        out += static_cast<char>(b);
    }
    return true;
}

// What an alias is made of: valid characters kept, blanks dropped, any other
// character (a byte of bad UTF-8 too) turned into "_".
void AliasParts(std::string_view host, std::string& base, std::string& ext) {
    std::string cleaned;
    for (size_t i = 0; i < host.size();) {
        char32_t u = DecodeUtf8(host, i);
        if (u == '.' || u == ' ') {
            if (u == '.') cleaned += '.';
            continue;
        }
        int b = UnicodeToCp437(u);
        unsigned char c = b < 0 ? '_' : DosUpperChar(static_cast<unsigned char>(b));
        cleaned += static_cast<char>(IsNameChar(c) ? c : '_');
    }
    cleaned.erase(0, cleaned.find_first_not_of('.'));
    size_t dot = cleaned.rfind('.');
    base = cleaned.substr(0, dot);
    ext = dot == std::string::npos ? "" : cleaned.substr(dot + 1);
    std::erase(base, '.');
    if (ext.size() > 3) ext.resize(3);
    if (base.empty()) base = "_";
}

void FillField(std::string& out, std::string_view part, size_t width) {
    for (char c : part) {
        if (out.size() == width) break;
        if (c == '*') {
            out.append(width - out.size(), '?');
            break;
        }
        out += static_cast<char>(DosUpperChar(static_cast<unsigned char>(c)));
    }
    out.append(width - out.size(), ' ');
}

}  // namespace

unsigned char DosUpperChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    switch (c) {   // the accented letters of code page 437 that have a capital
    case 0x81: return 0x9A;   // ü
    case 0x82: return 0x90;   // é
    case 0x84: return 0x8E;   // ä
    case 0x86: return 0x8F;   // å
    case 0x87: return 0x80;   // ç
    case 0x91: return 0x92;   // æ
    case 0x94: return 0x99;   // ö
    case 0xA4: return 0xA5;   // ñ
    default: return c;
    }
}

std::string DosUpper(std::string_view name) {
    std::string out(name);
    for (auto& c : out) c = static_cast<char>(DosUpperChar(static_cast<unsigned char>(c)));
    return out;
}

bool IsValidDosName(std::string_view name) {
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    auto valid = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return IsNameChar(static_cast<unsigned char>(c)); });
    };
    return valid(base) && valid(ext);
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string FcbForm(std::string_view name) {
    std::string out;
    if (name == "." || name == "..") {
        out = name;
        out.append(11 - out.size(), ' ');
        return out;
    }
    size_t dot = name.find('.');
    FillField(out, name.substr(0, dot), 8);
    std::string ext;
    if (dot != std::string_view::npos) FillField(ext, name.substr(dot + 1), 3);
    else ext = "   ";
    return out + ext;
}

bool FcbMatches(std::string_view pattern, std::string_view name) {
    if (pattern.size() != 11 || name.size() != 11) return false;
    for (size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

std::string NewDosName(std::string_view typed) {
    size_t dot = typed.find('.');
    std::string base = DosUpper(typed.substr(0, dot));
    std::string ext = dot == std::string_view::npos ? "" : DosUpper(typed.substr(dot + 1));
    if (dot != std::string_view::npos && ext.empty()) return "";
    for (const std::string* part : {&base, &ext})
        for (char c : *part)
            if (!IsNameChar(static_cast<unsigned char>(c))) return "";
    if (base.size() > 8) base.resize(8);
    if (ext.size() > 3) ext.resize(3);
    std::string name = ext.empty() ? base : base + "." + ext;
    return IsValidDosName(name) ? name : "";
}

std::vector<std::string> DosNamesFor(std::span<const std::string> hostNames) {
    std::vector<size_t> order(hostNames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });

    std::vector<std::string> names(hostNames.size());
    std::set<std::string> taken;
    std::vector<size_t> needAlias;
    for (size_t i : order) {
        std::string cp;
        if (HostToCp437(hostNames[i], cp)) {
            std::string upper = DosUpper(cp);
            if (IsValidDosName(upper) && taken.insert(upper).second) {
                names[i] = upper;
                continue;
            }
        }
        needAlias.push_back(i);
    }
    // An alias is made of the first six characters of the base at most, the
    // number and the extension: for those, every number up to the last one
    // given is taken already, and the search for a free one starts after it.
    std::map<std::string, int> lastNumber;
    for (size_t i : needAlias) {
        std::string base, ext;
        AliasParts(hostNames[i], base, ext);
        int& last = lastNumber[base.substr(0, 6) + "." + ext];
        for (int n = last + 1;; ++n) {
            std::string tail = "~" + std::to_string(n);
            std::string alias = base.substr(0, 8 - tail.size()) + tail;
            if (!ext.empty()) alias += "." + ext;
            if (taken.insert(alias).second) {
                names[i] = alias;
                last = n;
                break;
            }
        }
    }
    return names;
}

DirTable::DirTable(std::vector<std::string> hostNames, std::span<const HostKind> kinds) {
    auto dosNames = DosNamesFor(hostNames);
    entries_.reserve(hostNames.size());
    for (size_t i = 0; i < hostNames.size(); ++i) {
        entries_.push_back({std::move(hostNames[i]), std::move(dosNames[i]),
                            i < kinds.size() ? kinds[i] : HostKind::Unknown});
        const auto& e = entries_.back();
        byDos_.emplace(e.dos, i);
        byHost_.emplace(e.host, i);
        // A name code page 437 cannot spell answers to its alias only: a part
        // of it would be another name ("notes€.txt" is not NOTES).
        if (std::string cp; HostToCp437(e.host, cp)) byHostKey_.emplace(DosUpper(cp), i);
    }
}

const NamePair* DirTable::Find(std::string_view name) const {
    std::string key = DosUpper(name);
    if (auto it = byDos_.find(key); it != byDos_.end()) return &entries_[it->second];
    if (auto it = byHostKey_.find(key); it != byHostKey_.end()) return &entries_[it->second];
    return nullptr;
}

const NamePair* DirTable::FindHost(std::string_view host) const {
    auto it = byHost_.find(std::string(host));
    return it == byHost_.end() ? nullptr : &entries_[it->second];
}

namespace {

constexpr size_t kCachedDirectories = 64;

// Each table remembers when it was last used: a full cache gives up its
// least used one, so that the directory above a wide one, looked up for every
// name below it, stays.
struct CachedTable {
    std::shared_ptr<const DirTable> table;
    uint64_t lastUse = 0;
};

std::unordered_map<std::string, CachedTable>& Cache() {
    static std::unordered_map<std::string, CachedTable> cache;
    return cache;
}

uint64_t NextUse() {
    static uint64_t uses = 0;
    return ++uses;
}

void MakeRoom(std::unordered_map<std::string, CachedTable>& cache) {
    if (cache.size() < kCachedDirectories) return;
    auto oldest = cache.begin();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    cache.erase(oldest);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

std::shared_ptr<const DirTable> ReadDirTable(const std::string& hostDir, bool fresh) {
    auto& cache = Cache();
    if (!fresh) {
        auto it = cache.find(hostDir);
        struct stat st{};
        if (it != cache.end() && !it->second.table->racy && HostStat(hostDir, st) == 0 && S_ISDIR(st.st_mode) &&
            SameTime(it->second.table->mtime, st.st_mtim)) {
            it->second.lastUse = NextUse();
            return it->second.table;
        }
    }
    std::vector<std::string> names;
    std::vector<HostKind> kinds;
    struct stat st{};
    if (!HostListDirectory(hostDir, names, kinds, st)) {
        cache.erase(hostDir);
        return nullptr;
    }
    auto table = std::make_shared<DirTable>(std::move(names), kinds);
    table->mtime = st.st_mtim;
    table->identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    table->searchable = HostCanSearch(hostDir, st);
    // A change in the same clock tick as this reading would leave the time
    // stamp as it is: such a table is read again next time.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    long long ageNs = (now.tv_sec - st.st_mtim.tv_sec) * 1'000'000'000LL + (now.tv_nsec - st.st_mtim.tv_nsec);
    table->racy = ageNs < 100'000'000LL;
    cache.erase(hostDir);
    MakeRoom(cache);
    cache[hostDir] = {table, NextUse()};
    return table;
}

void ForgetDirTable(const std::string& hostDir) { Cache().erase(hostDir); }

}  // namespace dos

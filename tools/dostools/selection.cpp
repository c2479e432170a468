/*
 * Decides from a listing alone, before anything is unpacked, which members go on to extraction and
 * why others do not. Select walks the listing once in order, matches patterns against base names,
 * then puts each wanted member through a chain of checks whose first failure becomes the reason
 * reported. The count of accepted paths and the sum of their declared sizes carry over from member
 * to member, so the outcome for one depends on those before it.
 */
#include "selection.h"

#include <algorithm>
#include <set>

#include "names.h"

namespace dostools {

bool SafeMemberPath(std::string_view path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    if (HasControlCode(path)) return false;
    size_t start = 0;
    // The bound is <= so that a path ending in a separator gets one more turn: for "a/" start
    // reaches 2, the size, and the empty last part is refused. An empty part in the middle, as in
    // "a//b", passes.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") return false;
        if (end == path.size() && part.empty()) return false;   // a name ending in a separator
        start = end + 1;
    }
    return true;
}

uint64_t MemberCap(std::string_view path, const Limits& limits) {
    return IsDescriptionName(BaseName(path)) ? std::min(limits.memberBytes, limits.descriptionBytes) : limits.memberBytes;
}

namespace {

std::string Normalised(std::string_view path) {
    std::string s(path);
    for (char& c : s) if (c == '\\') c = '/';
    return s;
}

// The member paths that are parents of other members: a file there would
// stand where the reader has to make a directory.
std::set<std::string> ParentPaths(const std::vector<Member>& members) {
    std::set<std::string> parents;
    for (const Member& m : members) {
        std::string p = Normalised(m.path);
        // "a/b/c" yields "a" and "a/b", not the whole path.
        for (size_t cut = p.find('/'); cut != std::string::npos; cut = p.find('/', cut + 1))
            parents.insert(p.substr(0, cut));
    }
    return parents;
}

}  // namespace

Selection Select(const std::vector<Member>& members, const std::vector<std::string>& patterns,
                 const Limits& limits) {
    Selection s;
    std::vector<bool> used(patterns.size(), false);
    // Parents come from the whole listing, wanted or not: a file "a" listed beside "a/b" is
    // refused even when no pattern takes "a/b".
    std::set<std::string> parents = ParentPaths(members), taken;
    uint64_t total = 0;
    for (const Member& m : members) {
        if (m.folder) continue;
        bool wanted = patterns.empty();
        // No stop at the first match, or a second pattern naming the same member would be reported
        // as unmatched.
        for (size_t i = 0; i < patterns.size(); ++i) {
            if (MatchesPattern(patterns[i], BaseName(m.path))) {
                wanted = true;
                used[i] = true;
            }
        }
        if (!wanted || !taken.insert(m.path).second) continue;   // a path listed twice is read once
        std::string reason;
        if (!SafeMemberPath(m.path)) reason = "path leaves the target directory";
        else if (!m.regular) reason = "not a regular file";
        else if (parents.contains(Normalised(m.path))) reason = "a file where a directory is needed";
        else if (m.encrypted) reason = "encrypted";
        else if (m.split) reason = "split across volumes";
        else if (m.size > MemberCap(m.path, limits))
            reason = IsDescriptionName(BaseName(m.path)) ? "too large for a description" : "too large";
        else if (s.paths.size() >= limits.members || total + m.size > limits.runBytes) reason = "over the limit of one run";
        if (!reason.empty()) {
            s.refused.push_back({m.path, reason});
            continue;
        }
        // Only accepted members count. With 200 MiB taken of 256, a member of 60 MiB is refused,
        // yet a later one of 50 still fits.
        total += m.size;
        s.paths.push_back(m.path);
    }
    for (size_t i = 0; i < patterns.size(); ++i)
        if (!used[i]) s.unmatched.push_back(patterns[i]);
    return s;
}

}  // namespace dostools

#include "names.h"

#include "dos/codepage.h"

namespace dostools {
namespace {

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool Glob(std::string_view p, std::string_view n) {
    // Iterative matching with one back-track point for the last "*".
    size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == '?' || Fold(p[pi]) == Fold(n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The second byte of a sequence is narrower after some leads: no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool FitsAfter(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0: return second >= 0xA0 && second <= 0xBF;
        case 0xED: return second >= 0x80 && second <= 0x9F;
        case 0xF0: return second >= 0x90 && second <= 0xBF;
        case 0xF4: return second >= 0x80 && second <= 0x8F;
        default: return second >= 0x80 && second <= 0xBF;
    }
}

bool IsC0Control(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

// The two-byte forms of U+0080 to U+009F.
bool IsC1Control(std::string_view sequence) {
    return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
           static_cast<unsigned char>(sequence[1]) >= 0x80 && static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

}  // namespace

std::string_view BaseName(std::string_view path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool HasWildcards(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

bool MatchesPattern(std::string_view pattern, std::string_view name) {
    if (Glob(pattern, name)) return true;
    return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
           Glob(pattern.substr(0, pattern.size() - 2), name);
}

bool IsDescriptionName(std::string_view name) {
    return MatchesPattern("FILE_ID.DIZ", name) || MatchesPattern("DESC.SDI", name);
}

std::string HostName(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();)
        if (dos::DecodeUtf8(bytes, i) == 0xFFFD) return dos::Cp437ToUtf8(bytes);
    return std::string(bytes);
}

std::string TerminalSafe::Feed(char byte) {
    auto b = static_cast<unsigned char>(byte);
    std::string out;
    if (!pending_.empty()) {
        bool fits = pending_.size() == 1 ? FitsAfter(static_cast<unsigned char>(pending_[0]), b) : b >= 0x80 && b <= 0xBF;
        if (fits) {
            pending_ += byte;
            if (pending_.size() < length_) return out;
            out = IsC1Control(pending_) ? "?" : pending_;
            pending_.clear();
            return out;
        }
        out = Finish();   // a cut sequence; the byte that cut it starts afresh
    }
    if (b < 0x80) {
        out += IsC0Control(b) ? '?' : byte;
    } else if ((length_ = SequenceLength(b)) == 0) {
        out += '?';
    } else {
        pending_ = byte;
    }
    return out;
}

std::string TerminalSafe::Finish() {
    std::string out(pending_.empty() ? 0 : 1, '?');
    pending_.clear();
    return out;
}

std::string ShownSafely(std::string_view text) {
    TerminalSafe safe;
    std::string out;
    for (char c : text) out += safe.Feed(c);
    return out + safe.Finish();
}

bool HasControlCode(std::string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if ((c < 0x20 || c == 0x7F) || (c == 0xC2 && i + 1 < name.size() && IsC1Control(name.substr(i, 2)))) return true;
    }
    return false;
}

}  // namespace dostools

/*
 * Pads, folds, converts and searches short strings, matches file names against masks, and sounds
 * two beeps. Width clamps requested widths and Capped cuts results that could outgrow kMaxText.
 * MatchMask rests on ExpandMask, which folds with UpperFold and fills with FillPart until name and
 * mask have the same fixed shape and can be compared byte by byte. Nothing is kept between calls.
 */
#include "tui/text.h"

#include <algorithm>

#include "dos/clock.h"
#include "dos/speaker.h"

namespace tui {

namespace {

std::string Capped(std::string s) {
    if (s.size() > kMaxText) s.resize(kMaxText);
    return s;
}

// Zero and negative widths are caught before the conversion, where a negative number would become
// a huge size_t.
size_t Width(int width) { return width <= 0 ? 0 : std::min<size_t>(width, kMaxText); }

// The French accented small letters compare as their bare letter.
char FoldAccent(char c) {
    // char may be signed, which makes byte 0x82 a negative number; without the cast no case would
    // match it.
    switch (static_cast<uint8_t>(c)) {
        case 0x82: case 0x8A: case 0x88: return 'e';
        case 0x85: case 0x83: return 'a';
        case 0x87: return 'c';
        case 0x8C: case 0x8B: return 'i';
        case 0x93: return 'o';
        case 0x96: return 'u';
        default: return c;
    }
}

// One part of a mask or name filled with '?' to its width; a '*' turns
// itself and the rest into '?'.
std::string FillPart(std::string_view part, size_t width) {
    std::string out(part.substr(0, width));
    out.resize(width, '?');
    if (auto star = out.find('*'); star != std::string::npos)
        std::fill(out.begin() + star, out.end(), '?');
    return out;
}

}  // namespace

void Beep() { dos::Sound(1000, 10); }

void BeepTone(int frequency) { dos::Sound(frequency, 100); }

std::string Spaces() { return std::string(kMaxText, ' '); }

std::string Replicate(char ch, int count) { return std::string(Width(count), ch); }

std::string UpperFold(std::string_view s) {
    std::string out(s.substr(0, kMaxText));
    for (char& c : out) {
        // Folding comes first because it yields small letters: byte 0x82 becomes 'e' here and 'E'
        // on the next line.
        c = FoldAccent(c);
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string PadLeft(std::string_view s, int width) {
    size_t w = Width(width);
    // The comparison also guards the subtraction, which would wrap around for a text longer than
    // w.
    std::string out = s.size() < w ? std::string(w - s.size(), ' ') : std::string();
    out += s;
    return Capped(std::move(out));
}

std::string PadRight(std::string_view s, int width) {
    std::string out(s);
    if (out.size() < Width(width)) out.resize(Width(width), ' ');
    return Capped(std::move(out));
}

std::string IntToStr(int32_t n) { return std::to_string(n); }

std::string IntToStrWidth(int32_t n, int width) { return PadLeft(IntToStr(n), width); }

std::string ZeroPad(int32_t n, int width) {
    std::string digits = IntToStr(n);
    size_t w = Width(width);
    // -5 at width 4 gives "00-5"; a number already wide enough comes back whole.
    return digits.size() < w ? std::string(w - digits.size(), '0') + digits : digits;
}

uint8_t StrToByte(std::string_view s) {
    // A 16-bit signed decimal as the run time reads it: optional sign, digits only.
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return 0;
    int32_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return 0;
        value = value * 10 + (s[i] - '0');
        // Tested after each digit, so a long run of digits cannot overflow value. 32768 passes
        // here because -32768 is in range; without the minus it is refused below.
        if (value > 32768) return 0;
    }
    if (negative) value = -value;
    if (value > 32767) return 0;
    // 300 is 0x12C and gives 44; -1 gives 255.
    return static_cast<uint8_t>(value & 0xFF);
}

std::string GroupThousands(int32_t n) {
    std::string digits = IntToStr(n);
    std::string out;
    // Built from the last digit forward. A full group and its blank take 4 characters, so a
    // remainder of 3 means a group has just filled: 83715 gets its blank after "715". For -123456
    // the sign arrives at length 7, also remainder 3, and gets none.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // No blank between the sign and the first group.
        if (out.size() % 4 == 3 && *it != '-') out.insert(out.begin(), ' ');
        out.insert(out.begin(), *it);
    }
    return out;
}

std::string TodayString() {
    dos::Date d = dos::GetDate();
    // Four characters at least, so that taking the last two digits stays in range: 1997 gives
    // "97".
    std::string year = IntToStrWidth(d.year, 4);
    return ZeroPad(d.day, 2) + "/" + ZeroPad(d.month, 2) + "/" + year.substr(2, 2);
}

std::string ExpandMask(std::string_view name) {
    std::string folded = UpperFold(name.substr(0, 12));
    std::string_view s = folded;
    std::string base, ext;
    if (auto dot = s.find('.'); dot != std::string_view::npos) {
        std::string_view e = s.substr(dot + 1, 3);
        ext = e.empty() ? std::string("   ") : FillPart(e, 3);
        base = FillPart(s.substr(0, dot), 8);
    } else {
        ext = "???";
        base = FillPart(s, 8);
    }
    return base + "." + ext;
}

bool MatchMask(std::string_view fileName, std::string_view mask) {
    std::string name = ExpandMask(fileName), pattern = ExpandMask(mask);
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

std::string ExpandTabs(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\t')
            out.append(8, ' ');
        else
            out += c;
    }
    return Capped(std::move(out));
}

int FindText(std::string_view pattern, std::string_view text) {
    if (pattern.empty() || text.empty()) return 0;
    for (size_t at = text.find(pattern[0]); at != std::string_view::npos; at = text.find(pattern[0], at + 1)) {
        // Later starting points leave even less text, so the search can stop here.
        if (text.size() - at < pattern.size()) return 0;
        if (text.compare(at, pattern.size(), pattern) == 0) return static_cast<int>(at + 1);
    }
    return 0;
}

}  // namespace tui

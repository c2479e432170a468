/*
 * Turns catalogue text, numbers, dates and flags into the text of a CSV or HTML export. PutText
 * takes code page 437 bytes: runs of plain ASCII are copied eight or sixteen at a time, and other
 * bytes go through a table of ready-made UTF-8 forms, one table per escape. PutUtf8 takes text
 * already converted and uses the same tables for its ASCII part only. Writers into Output first
 * claim room for the longest possible result, fill it, then say where they stopped.
 */
#include "export_text.h"

#include <charconv>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dos/codepage.h"
#include "dos/dosdate.h"

namespace korvexp {

namespace {

// A byte's form in the output: up to six bytes ("&quot;"), copied seven at a time.
struct Glyph {
    uint8_t length = 0;
    char bytes[7]{};
};
using GlyphTable = std::array<Glyph, 256>;

GlyphTable MakeTable(Escape escape) {
    GlyphTable table;
    for (int b = 0; b < 256; ++b) {
        std::string s;
        if (b == '\t') s = "\t";
        else dos::AppendUtf8(s, dos::kCp437ToUnicode[static_cast<size_t>(b)]);
        // The escapes come after the conversion and replace its result. In CSV a quote is doubled,
        // a"b becoming a""b; the quotes around a field are not added here.
        if (escape == Escape::Csv && b == '"') s = "\"\"";
        if (escape == Escape::Html) {
            switch (b) {
            case '&': s = "&amp;"; break;
            case '<': s = "&lt;"; break;
            case '>': s = "&gt;"; break;
            case '"': s = "&quot;"; break;
            case '\'': s = "&#39;"; break;
            default: break;
            }
        }
        Glyph& g = table[static_cast<size_t>(b)];
        g.length = static_cast<uint8_t>(s.size());
        s.copy(g.bytes, s.size());
    }
    return table;
}

const GlyphTable& TableFor(Escape escape) {
    static const GlyphTable csv = MakeTable(Escape::Csv), html = MakeTable(Escape::Html);
    return escape == Escape::Csv ? csv : html;
}

// Eight bytes at once: whether any of them is zero, or below n (n <= 128).
constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
// A zero byte less 1 becomes FFh and keeps its high bit, while 41h becomes 40h and does not. A
// borrow can also mark a 01h above a zero byte, so the result tells whether there is a match, not
// where.
constexpr uint64_t AnyZero(uint64_t w) { return (w - kOnes) & ~w & kHighs; }
// With n = 20h, 1Fh gives FFh and is marked, 20h gives 0 and is not. Bytes from 80h up are masked
// out by ~w, so the caller has to test those itself.
constexpr uint64_t AnyBelow(uint64_t w, uint8_t n) { return (w - kOnes * n) & ~w & kHighs; }
// The exclusive or turns each byte equal to c into zero.
constexpr uint64_t AnyEqual(uint64_t w, char c) { return AnyZero(w ^ (kOnes * static_cast<uint8_t>(c))); }

// Whether eight bytes are all printable ASCII that stands for itself.
template <Escape E>
constexpr bool AllPlain(uint64_t w) {
    // A tab is below 20h and so not plain; it takes the table path, where it stands for itself.
    uint64_t special = (w & kHighs) | AnyBelow(w, 0x20) | AnyEqual(w, 0x7F) | AnyEqual(w, '"');
    if constexpr (E == Escape::Html) special |= AnyEqual(w, '&') | AnyEqual(w, '<') | AnyEqual(w, '>') | AnyEqual(w, '\'');
    return special == 0;
}

// The same for sixteen bytes.
template <Escape E>
bool AllPlain16(const char* s) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    // Signed, the bytes from 80h up are below 20h too.
    __m128i special = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
    special = _mm_or_si128(special, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
    if constexpr (E == Escape::Html) {
        special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')),
                                                     _mm_cmpeq_epi8(v, _mm_set1_epi8('\''))));
        special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')),
                                                     _mm_cmpeq_epi8(v, _mm_set1_epi8('>'))));
    }
    // Each comparison leaves FFh or 00h in a byte, and movemask gathers the top bits: 0 means no
    // special byte.
    return _mm_movemask_epi8(special) == 0;
#else
    uint64_t a, b;
    // memcpy, because s may have any alignment.
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + 8, 8);
    return AllPlain<E>(a) && AllPlain<E>(b);
#endif
}

// Writes the last two digits of v, 7 as "07", and returns the place after them.
char* Two(char* p, int v) {
    *p++ = static_cast<char>('0' + v / 10 % 10);
    *p++ = static_cast<char>('0' + v % 10);
    return p;
}

template <Escape E>
void PutTextAs(Output& out, std::string_view text) {
    const GlyphTable& table = TableFor(E);
    const char* s = text.data();
    const size_t n = text.size();
    // Six bytes is the longest form of one byte. The extra seven are for the last glyph, which is
    // copied as seven bytes even when fewer count.
    char* p = out.Room(n * 6 + sizeof(Glyph::bytes));
    size_t i = 0;
    bool plainBefore = false;   // the eight bytes before i were copied as they are
    while (i < n) {
        if (i + 16 <= n && AllPlain16<E>(s + i)) {
            std::memcpy(p, s + i, 16);
            p += 16;
            i += 16;
            plainBefore = true;
            continue;
        }
        uint64_t w;
        if (i + 8 <= n) {
            std::memcpy(&w, s + i, 8);
            // The assignment is intended: it records whether this block was plain, for the short
            // end below.
            if ((plainBefore = AllPlain<E>(w))) {
                std::memcpy(p, s + i, 8);
                p += 8;
                i += 8;
                continue;
            }
        } else if (plainBefore && (std::memcpy(&w, s + n - 8, 8), AllPlain<E>(w))) {
            // The short end of a plain text, as the last eight bytes written again.
            std::memcpy(p - (i - (n - 8)), s + n - 8, 8);
            // With n = 11 and eight bytes done, the copy above starts at p - 5, rewrites five
            // bytes with the same values and adds three. This holds only because the bytes before
            // i were copied one for one; after an escape the positions would not match.
            p += n - i;
            break;
        }
        const Glyph& g = table[static_cast<uint8_t>(s[i++])];
        std::memcpy(p, g.bytes, sizeof g.bytes);
        // Only length bytes count; the next glyph overwrites the surplus, or Written leaves it
        // outside the text.
        p += g.length;
        plainBefore = false;
    }
    out.Written(p);
}

}  // namespace

// The escape is chosen once here, so the loop over the text has its tests fixed at compile time.
void PutText(Output& out, std::string_view text, Escape escape) {
    if (escape == Escape::Csv) PutTextAs<Escape::Csv>(out, text);
    else PutTextAs<Escape::Html>(out, text);
}

void PutUtf8(Output& out, std::string_view utf8, Escape escape) {
    const GlyphTable& table = TableFor(escape);
    for (char c : utf8) {
        auto b = static_cast<uint8_t>(c);
        // In UTF-8 the bytes from 80h up belong to longer characters and pass unchanged; the table
        // would convert them a second time, as code page 437.
        if (b < 0x80) out.Put(std::string_view(table[b].bytes, table[b].length));
        else out.Put(c);
    }
}

void PutNumber(Output& out, int64_t value) {
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room.
    char* p = out.Room(24);
    out.Written(std::to_chars(p, p + 24, value).ptr);
}

// The DOS date is in the high 16 bits, the time in the low: 58A163C5h gives "2024-05-01T12:30:10".
// A value out of range, such as month 0, gives an empty view. Otherwise the view points into room
// and lasts only as long as it does.
std::string_view IsoDateTime(int32_t packed, std::array<char, 19>& room) {
    const auto bits = static_cast<uint32_t>(packed);
    const dos::DateParts d = dos::UnpackDosDate(static_cast<uint16_t>(bits >> 16));
    const dos::TimeParts t = dos::UnpackDosTime(static_cast<uint16_t>(bits & 0xFFFF));
    if (d.month < 1 || d.month > 12 || d.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59) return {};
    char* p = Two(Two(room.data(), d.year / 100), d.year % 100);
    *p++ = '-';
    p = Two(p, d.month);
    *p++ = '-';
    p = Two(p, d.day);
    *p++ = 'T';
    p = Two(p, t.hour);
    *p++ = ':';
    p = Two(p, t.minute);
    *p++ = ':';
    Two(p, t.second);
    return {room.data(), room.size()};
}

std::string IsoDiskDate(std::string_view s) {
    auto digits = [&](size_t at) { return s[at] >= '0' && s[at] <= '9' && s[at + 1] >= '0' && s[at + 1] <= '9'; };
    // The length is tested first, as digits reads fixed positions. Text of another shape is
    // returned as it is.
    if (s.size() != 8 || s[2] != '/' || s[5] != '/' || !digits(0) || !digits(3) || !digits(6)) return std::string(s);
    const int yy = (s[6] - '0') * 10 + (s[7] - '0');
    // Years 80 to 99 fall in the 1900s, the rest in the 2000s: "31/12/95" becomes "1995-12-31" and
    // "01/02/07" becomes "2007-02-01".
    return std::to_string(yy >= 80 ? 1900 + yy : 2000 + yy) + "-" + std::string(s.substr(3, 2)) + "-" +
           std::string(s.substr(0, 2));
}

std::string_view Operation(uint8_t flag) {
    switch (flag) {
    case 0: return "";
    case 1: return "décompacté";
    case 2: return "copié";
    // An unknown flag shows as "?" instead of passing for an empty one.
    default: return "?";
    }
}

std::string_view Mark(uint8_t mark) { return mark ? "oui" : ""; }

}  // namespace korvexp

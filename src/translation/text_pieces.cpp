#include "translation/text_pieces.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "translation/dictionary_format.h"

namespace translation {

namespace {

using Span = std::pair<size_t, size_t>;

uint8_t Byte(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }
bool IsAlpha(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsAlnum(uint8_t c) { return IsAlpha(c) || IsDigit(c); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != prefix[i]) return false;
    return true;
}

// Blanks and control bytes end every kept piece.
bool IsBlank(uint8_t c) { return c <= ' ' || c == 127; }

// What a path or an address may hold; quotes, brackets, commas and
// semicolons end it.
bool IsPathByte(uint8_t c) {
    static constexpr std::string_view kEnds = "\"'`<>()[]{},;";
    return !IsBlank(c) && kEnds.find(static_cast<char>(c)) == std::string_view::npos;
}

// Sentence punctuation after an address or a path is not part of it.
size_t TrimEnd(std::string_view line, size_t begin, size_t end, std::string_view trailing) {
    while (end > begin && trailing.find(line[end - 1]) != std::string_view::npos) --end;
    return end;
}

size_t PathEnd(std::string_view line, size_t at) {
    while (at < line.size() && IsPathByte(Byte(line, at))) ++at;
    return at;
}

// A piece may begin at the start of a line or after a byte that no word,
// address or path holds.
bool StartsPiece(std::string_view line, size_t at) {
    if (at == 0) return true;
    const uint8_t before = Byte(line, at - 1);
    return !IsWordByte(before) && before != '.' && before != '/' && before != '\\' && before != '-' && before != '_';
}

void FindUrls(std::string_view line, std::vector<Span>& spans) {
    static constexpr std::string_view kStarts[] = {"http://", "https://", "ftp://", "www."};
    for (size_t at = 0; at < line.size(); ++at) {
        if (!StartsPiece(line, at)) continue;
        for (std::string_view start : kStarts) {
            if (!StartsWithNoCase(line.substr(at), start)) continue;
            const size_t after = at + start.size();
            if (after >= line.size() || !IsAlnum(Byte(line, after))) continue;
            const size_t end = TrimEnd(line, at, PathEnd(line, at), ".,:;!?");
            spans.emplace_back(at, end);
            at = end;
            break;
        }
    }
}

bool IsMailByte(uint8_t c) { return IsAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-'; }

void FindMailAddresses(std::string_view line, std::vector<Span>& spans) {
    for (size_t at = line.find('@'); at != std::string_view::npos; at = line.find('@', at + 1)) {
        size_t begin = at, end = at + 1;
        while (begin > 0 && IsMailByte(Byte(line, begin - 1))) --begin;
        while (begin < at && line[begin] == '.') ++begin;
        while (end < line.size() && (IsAlnum(Byte(line, end)) || line[end] == '.' || line[end] == '-')) ++end;
        end = TrimEnd(line, at, end, ".-");
        const std::string_view domain = line.substr(at + 1, end - at - 1);
        const size_t dot = domain.rfind('.');
        if (begin == at || dot == std::string_view::npos || domain.size() - dot - 1 < 2) continue;
        const std::string_view top = domain.substr(dot + 1);
        if (!std::all_of(top.begin(), top.end(), [](char c) { return IsAlpha(static_cast<uint8_t>(c)); })) continue;
        spans.emplace_back(begin, end);
    }
}

// C:\DOS\EDIT.COM, \UTILS\ and every other run that holds a backslash; Unix
// paths begin with /, ~/ or ./ where a piece may begin.
void FindPaths(std::string_view line, std::vector<Span>& spans) {
    for (size_t at = 0; at < line.size(); ++at) {
        if (IsBlank(Byte(line, at))) continue;
        size_t begin = at;
        while (at < line.size() && IsPathByte(Byte(line, at))) ++at;
        const std::string_view run = line.substr(begin, at - begin);
        if (run.empty()) continue;
        if (run.find('\\') != std::string_view::npos) {
            spans.emplace_back(begin, TrimEnd(line, begin, at, ".:!?"));
            continue;
        }
        // A Unix path is the whole run: "9x/ME/NT" or "and/or" are words.
        size_t slash = 0;
        if (run.starts_with("~/")) slash = 1;
        else if (run.starts_with("./")) slash = 1;
        else if (run.starts_with("../")) slash = 2;
        else if (!run.starts_with("/")) continue;
        if (!StartsPiece(line, begin) || slash + 1 >= run.size() || !IsAlnum(Byte(run, slash + 1))) continue;
        spans.emplace_back(begin, TrimEnd(line, begin, at, ".,:!?"));
    }
}

bool IsNameByte(uint8_t c) {
    return IsAlnum(c) || c >= 128 || c == '_' || c == '-' || c == '$' || c == '~' || c == '!' || c == '#' || c == '&';
}

// An extension of one to four letters or digits, in one case: "readme.txt",
// "SETUP.EXE", "ReadMe.EXE", but not "files.Works" (a sentence without its blank).
bool IsExtension(std::string_view ext) {
    if (ext.empty() || ext.size() > 4) return false;
    bool upper = false, lower = false;
    for (char ch : ext) {
        const auto c = static_cast<uint8_t>(ch);
        if (!IsAlnum(c)) return false;
        upper = upper || (c >= 'A' && c <= 'Z');
        lower = lower || (c >= 'a' && c <= 'z');
    }
    return !(upper && lower);
}

void FindFileNames(std::string_view line, std::vector<Span>& spans) {
    for (size_t dot = line.find('.'); dot != std::string_view::npos; dot = line.find('.', dot + 1)) {
        size_t begin = dot;
        while (begin > 0 && (IsNameByte(Byte(line, begin - 1)) || line[begin - 1] == '.')) --begin;
        while (begin < dot && (line[begin] == '-' || line[begin] == '.')) ++begin;
        size_t end = dot + 1;
        while (end < line.size() && IsAlnum(Byte(line, end))) ++end;
        // "archive.tar.gz": the last extension ends the name.
        while (end + 1 < line.size() && line[end] == '.' && IsAlnum(Byte(line, end + 1))) {
            size_t next = end + 1;
            while (next < line.size() && IsAlnum(Byte(line, next))) ++next;
            if (!IsExtension(line.substr(end + 1, next - end - 1))) break;
            end = next;
        }
        const size_t lastDot = line.rfind('.', end - 1);
        const std::string_view name = line.substr(begin, lastDot - begin);
        const bool hasName = std::any_of(name.begin(), name.end(), [](char c) { return IsAlnum(static_cast<uint8_t>(c)); });
        const bool ended = end == line.size() || (Byte(line, end) < 128 && line[end] != '_');
        if (hasName && ended && IsExtension(line.substr(lastDot + 1, end - lastDot - 1))) spans.emplace_back(begin, end);
        dot = std::max(dot, end - 1);
    }
}

// Names joined by underscores, as programs and files are named: fix_yenc, FILE_ID.
void FindUnderscoreNames(std::string_view line, std::vector<Span>& spans) {
    for (size_t at = line.find('_'); at != std::string_view::npos; at = line.find('_', at + 1)) {
        if (at == 0 || at + 1 >= line.size() || !IsAlnum(Byte(line, at - 1)) || !IsAlnum(Byte(line, at + 1))) continue;
        size_t begin = at, end = at;
        while (begin > 0 && (IsAlnum(Byte(line, begin - 1)) || line[begin - 1] == '_')) --begin;
        while (end < line.size() && (IsAlnum(Byte(line, end)) || line[end] == '_')) ++end;
        spans.emplace_back(begin, end);
        at = end;
    }
}

std::vector<Span> Merged(std::vector<Span> spans) {
    std::sort(spans.begin(), spans.end());
    std::vector<Span> out;
    for (const Span& s : spans) {
        if (s.first >= s.second) continue;
        if (!out.empty() && s.first < out.back().second) out.back().second = std::max(out.back().second, s.second);
        else out.push_back(s);
    }
    return out;
}

// --- French --------------------------------------------------------------

// The vowels of code page 437 that French words begin with.
bool IsVowel(uint8_t c) {
    static constexpr std::string_view kVowels = "aeiouAEIOU"
                                                "\x82\x90\x8A\x88\x89\x85\x83\x84\x8E\x8C\x8B\x93\x94\x99\x97\x96\x81\x9A\xA0\xA1\xA2\xA3";
    return kVowels.find(static_cast<char>(c)) != std::string_view::npos;
}

// French words whose h is aspirated: no elision before them ("le haut").
bool AspiratedH(std::string_view lower) {
    static constexpr std::string_view kStems[] = {
        "hach", "haie", "hain", "hall", "halte", "hamac", "hameau", "hamburger", "hanche", "handicap", "hangar",
        "hant", "harangu", "harass", "harcel", "hardi", "hardware", "hareng", "hargn", "haricot", "harnais", "harpe",
        "hasard", "h\x83t", "hauss", "haut", "havre", "h\x82risson", "hernie", "h\x82ron", "h\x82ros", "h\x88tre",
        "heurt", "hibou", "hideu", "hi\x82rarch", "hiss", "hobby", "hockey", "hollande", "homard", "hongr", "honte",
        "hoquet", "horde", "hors", "hotte", "houill", "houle", "housse", "hublot", "hub", "huer", "huit", "hurl",
        "hutte", "hacker", "hit"};
    return std::any_of(std::begin(kStems), std::end(kStems), [&](std::string_view s) { return lower.starts_with(s); });
}

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

// Whether a word may take an elided word before it: a vowel, or a mute h in a
// word the dictionary gave (a stored English word's h is taken as aspirated).
bool TakesElision(const TextPiece& next) {
    if (next.text.empty()) return false;
    const auto first = static_cast<uint8_t>(next.text[0]);
    if (IsVowel(first)) return true;
    if (Lower(static_cast<char>(first)) != 'h' || next.kind != PieceKind::Translated) return false;
    const std::string lower = Lowered(next.text);
    return lower.size() > 1 && !AspiratedH(lower);
}

// The last word of a translated piece and the first word of the next one.
std::string_view LastWord(std::string_view text) {
    const size_t blank = text.rfind(' ');
    return blank == std::string_view::npos ? text : text.substr(blank + 1);
}
std::string_view FirstWord(std::string_view text) { return text.substr(0, text.find(' ')); }

// `replacement` with the first letter raised when `original` began with a capital.
std::string WithCaseOf(std::string_view replacement, std::string_view original) {
    std::string out(replacement);
    if (!out.empty() && !original.empty() && original[0] >= 'A' && original[0] <= 'Z' && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 32);
    return out;
}

struct Contraction {
    std::string_view first, second, joined;
};
constexpr Contraction kContractions[] = {
    {"de", "le", "du"}, {"de", "les", "des"}, {"\x85", "le", "au"}, {"\x85", "les", "aux"},
    {"ce", "est", "c'est"}, {"ce", "\x82tait", "c'\x82tait"}, {"si", "il", "s'il"}, {"si", "ils", "s'ils"},
};
constexpr std::string_view kElided[] = {"le", "la", "de", "que", "ne", "je", "me", "te", "se"};

// A translated piece, one blank and the piece after it: the index of that
// piece, or 0 when the pieces at `at` are not so.
size_t NextAfterBlank(const std::vector<TextPiece>& pieces, size_t at) {
    if (at + 2 >= pieces.size() || pieces[at + 1].kind != PieceKind::Between || pieces[at + 1].text != " ") return 0;
    return pieces[at + 2].kind == PieceKind::Between ? 0 : at + 2;
}

// The contraction of `word` with the first word of the translated piece at
// `next`, or empty. "de le" before a vowel is left for the elision: "de l'aide".
std::string Contracted(std::string_view word, const std::vector<TextPiece>& pieces, size_t next) {
    const TextPiece& piece = pieces[next];
    if (piece.kind != PieceKind::Translated) return {};
    const std::string lower = Lowered(word), nextText = Lowered(piece.text), nextWord = Lowered(FirstWord(piece.text));
    for (const Contraction& c : kContractions) {
        if (lower != c.first || nextWord != c.second) continue;
        if (c.second == "le" && nextText == "le")
            if (size_t after = NextAfterBlank(pieces, next); after != 0 && TakesElision(pieces[after])) return {};
        return WithCaseOf(c.joined, word);
    }
    return {};
}

bool Elides(std::string_view word) {
    const std::string lower = Lowered(word);
    return std::find(std::begin(kElided), std::end(kElided), lower) != std::end(kElided);
}

}  // namespace

std::vector<std::pair<size_t, size_t>> KeptSpans(std::string_view line) {
    std::vector<Span> spans;
    FindUrls(line, spans);
    FindMailAddresses(line, spans);
    FindPaths(line, spans);
    FindFileNames(line, spans);
    FindUnderscoreNames(line, spans);
    return Merged(std::move(spans));
}

std::vector<TextPiece> CutPieces(std::string_view line) {
    std::vector<TextPiece> pieces;
    const std::vector<Span> kept = KeptSpans(line);
    size_t next = 0;
    for (size_t at = 0; at < line.size();) {
        if (next < kept.size() && at == kept[next].first) {
            pieces.push_back({PieceKind::Kept, std::string(line.substr(at, kept[next].second - at)), {}});
            at = kept[next++].second;
            continue;
        }
        const size_t limit = next < kept.size() ? kept[next].first : line.size();
        if (!IsWordByte(Byte(line, at))) {
            pieces.push_back({PieceKind::Between, std::string(1, line[at++]), {}});
            continue;
        }
        size_t end = at;
        while (end < limit && IsWordByte(Byte(line, end))) ++end;
        pieces.push_back({PieceKind::Word, std::string(line.substr(at, end - at)), {}});
        at = end;
    }
    return pieces;
}

void ContractFrench(std::vector<TextPiece>& pieces) {
    std::vector<TextPiece> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        TextPiece piece = pieces[i];
        for (size_t next = 0; piece.kind == PieceKind::Translated && (next = NextAfterBlank(pieces, i)) != 0;) {
            const std::string_view word = LastWord(piece.text);
            const std::string head = piece.text.substr(0, piece.text.size() - word.size());
            if (std::string joined = Contracted(word, pieces, next); !joined.empty()) {
                // The next piece's first word is taken into the contraction.
                piece.text = head + joined + pieces[next].text.substr(FirstWord(pieces[next].text).size());
                i = next;
                continue;
            }
            if (!Elides(word) || !TakesElision(pieces[next])) break;
            piece.text = head + std::string(word.substr(0, word.size() - 1)) + "'";
            if (pieces[next].kind != PieceKind::Translated) {
                // A stored word stays a piece of its own, for the right click to open.
                i = next - 1;
                break;
            }
            piece.text += pieces[next].text;
            i = next;
        }
        out.push_back(std::move(piece));
    }
    pieces = std::move(out);
}

std::string JoinPieces(const std::vector<TextPiece>& pieces, bool codes) {
    std::string out;
    for (const TextPiece& p : pieces) {
        if (codes && p.kind == PieceKind::Translated) out += '\1' + p.text + '\2';
        else out += p.text;
    }
    return out;
}

const TextPiece* PieceAt(const std::vector<TextPiece>& pieces, size_t index, size_t& start) {
    size_t at = 0;
    for (const TextPiece& p : pieces) {
        if (index < at + p.text.size()) {
            start = at;
            return &p;
        }
        at += p.text.size();
    }
    return nullptr;
}

}  // namespace translation

/*
 * Turns a dictd index and its text into tab-separated word pairs, then derives plural pairs from
 * such a list. FreeDictWordList decodes each index line, hands the slice of text it names to
 * ChooseTranslation, and drops the headword when that returns nothing. PluralForms takes the
 * finished list, so it runs second. The views passed around inside point into the caller's
 * strings; the results are copies.
 */
#include "freedict.h"

#include <cctype>
#include <vector>

#include "dos/codepage.h"

namespace korvlex {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Counts code points rather than bytes, so an accented letter uses one place of the limit.
// DecodeUtf8 moves i forward, which is what ends the loop.
size_t Characters(std::string_view utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        dos::DecodeUtf8(utf8, i);
        ++n;
    }
    return n;
}

std::string WithoutRemarks(std::string_view s) {
    std::string out;
    int depth = 0;
    for (char c : s) {
        // The depth lets remarks nest: "chat (animal (m))" leaves "chat". A ")" with nothing open
        // is kept as text, and an unclosed "(" drops the rest.
        if (c == '(') ++depth;
        else if (c == ')' && depth > 0) --depth;
        else if (depth == 0) out += c;
    }
    return std::string(Trim(out));
}

// Most significant digit first with A as 0, so "BA" is 1 * 64 + 0 = 64. An empty field or a
// character outside the alphabet, "=" included, fails.
bool Base64Number(std::string_view digits, uint64_t& value) {
    static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    value = 0;
    if (digits.empty()) return false;
    for (char c : digits) {
        size_t d = kDigits.find(c);
        if (d == std::string_view::npos) return false;
        value = value * 64 + d;
    }
    return true;
}

std::vector<std::string_view> Split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    for (size_t at = 0;;) {
        size_t end = s.find(by, at);
        // Without a further separator end is npos, and substr clamps the count to the tail. Empty
        // parts are kept, so the result has at least one element.
        parts.push_back(s.substr(at, end - at));
        if (end == std::string_view::npos) return parts;
        at = end + 1;
    }
}

}  // namespace

std::string ChooseTranslation(std::string_view entryText) {
    std::vector<std::string_view> lines = Split(entryText, '\n');
    for (size_t l = 1; l < lines.size(); ++l) {
        std::string_view sense = Trim(lines[l]);
        size_t dot = sense.find(". ");
        // Only a prefix of digits is a sense number: "2. chat" becomes "chat", while "etc. chat"
        // stays whole.
        if (dot != std::string_view::npos && dot > 0 &&
            sense.substr(0, dot).find_first_not_of("0123456789") == std::string_view::npos)
            sense.remove_prefix(dot + 2);
        for (std::string_view alternative : Split(sense, ',')) {
            std::string candidate = WithoutRemarks(alternative);
            if (!candidate.empty() && Characters(candidate) <= 20) return candidate;
        }
    }
    return {};
}

std::string FreeDictWordList(std::string_view index, std::string_view text) {
    std::string small, capitalised;
    for (std::string_view line : Split(index, '\n')) {
        std::vector<std::string_view> fields = Split(line, '\t');
        uint64_t offset = 0, length = 0;
        if (fields.size() < 3 || !Base64Number(Trim(fields[1]), offset) || !Base64Number(Trim(fields[2]), length))
            continue;
        std::string_view headword = Trim(fields[0]);
        // Testing offset first keeps text.size() - offset from wrapping, and subtracting avoids
        // the overflow that offset + length could have. The 00database headwords hold facts about
        // the dictionary itself, not words.
        if (headword.empty() || headword.starts_with("00database") || offset > text.size() ||
            length > text.size() - offset)
            continue;
        std::string translation = ChooseTranslation(text.substr(offset, length));
        if (translation.empty()) continue;
        std::string& out = std::isupper(static_cast<unsigned char>(headword[0])) ? capitalised : small;
        out.append(headword).append("\t").append(translation).append("\n");
    }
    return small + capitalised;
}

namespace {

bool EndsWith(std::string_view s, std::string_view end) { return s.size() >= end.size() && s.ends_with(end); }

std::string EnglishPlural(std::string_view w) {
    std::string out(w);
    if (EndsWith(w, "x") || EndsWith(w, "z") || EndsWith(w, "ch") || EndsWith(w, "sh")) return out + "es";
    // The letter before the y decides: "city" gives "cities", "day" gives "days".
    if (w.size() >= 2 && w.back() == 'y' && std::string_view("aeiou").find(w[w.size() - 2]) == std::string_view::npos)
        return out.substr(0, out.size() - 1) + "ies";
    return out + "s";
}

std::string FrenchPlural(std::string_view w) {
    std::string out(w);
    if (EndsWith(w, "s") || EndsWith(w, "x") || EndsWith(w, "z")) return out;
    if (EndsWith(w, "au") || EndsWith(w, "eu")) return out + "x";
    if (EndsWith(w, "al")) return out.substr(0, out.size() - 2) + "aux";
    return out + "s";
}

}  // namespace

std::string PluralForms(std::string_view wordList) {
    std::string out;
    for (std::string_view line : Split(wordList, '\n')) {
        size_t tab = line.find('\t');
        // Also skips the empty part that Split returns after the last newline.
        if (tab == std::string_view::npos) continue;
        std::string_view english = line.substr(0, tab), french = line.substr(tab + 1);
        bool oneEnglishWord = !english.empty() && english.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
        // The Unicode hyphen takes three bytes in UTF-8, so it is searched as a whole string;
        // find_first_of would match its bytes singly.
        bool oneFrenchWord = !french.empty() && french.find_first_of(" '-") == std::string_view::npos &&
                             french.find("\u2010") == std::string_view::npos &&
                             !std::isupper(static_cast<unsigned char>(french[0]));
        // Endings of English adverbs, adjectives and verb forms, which have no plural.
        static constexpr std::string_view kNoPlural[] = {"s", "ly", "ed", "ing", "ous", "ful", "ic", "ive", "less",
                                                         "ent", "ish", "ese"};
        bool plural = oneEnglishWord && oneFrenchWord && !EndsWith(french, "er") && !EndsWith(french, "ir") &&
                      !EndsWith(french, "re");
        for (std::string_view end : kNoPlural) plural = plural && !EndsWith(english, end);
        if (!plural) continue;
        out.append(EnglishPlural(english)).append("\t").append(FrenchPlural(french)).append("\n");
    }
    return out;
}

}  // namespace korvlex

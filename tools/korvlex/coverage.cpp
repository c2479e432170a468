// korvlex_coverage KORV.DIC TEXT... [--english WORDS] [--missing N] [--translate]:
// the share of the words of description texts that the main dictionary
// translates, per file and in all. Words are cut as the browser cuts
// descriptions (addresses, file names and paths are no words); runs of digits
// are not counted. With --english, only the words that WORDS (one word a line,
// such as Debian's /usr/share/dict/american-english) holds in small letters
// are counted, two letters or more. An entry that keeps a name as stored
// counts as translated. --missing N lists the N most frequent words it lacks;
// --translate prints each line as the translated view shows it (without
// PERSO.DIC).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "host_file.h"
#include "translation/dictionary_format.h"
#include "translation/text_pieces.h"

namespace {

struct Count {
    long words = 0, translated = 0;
};

std::string Lower(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

using EnglishWords = std::unordered_set<std::string>;

void Measure(std::string_view dictionary, std::string_view text, const EnglishWords* english, Count& count,
             std::map<std::string, int>& missing) {
    for (const translation::TextPiece& piece : translation::CutPieces(text)) {
        if (piece.kind != translation::PieceKind::Word) continue;
        const std::string& word = piece.text;
        if (word.find_first_not_of("0123456789") == std::string::npos) continue;
        if (english && (word.size() < 2 || !english->contains(Lower(word)))) continue;
        ++count.words;
        std::string translation, key = translation::DictionaryKey(word);
        if (translation::FindInMain(dictionary, key, translation)) ++count.translated;
        else ++missing[english ? Lower(word) : key];
    }
}

// Each line as the translated view gives it from the main dictionary alone.
void PrintTranslated(std::string_view dictionary, std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::vector<translation::TextPiece> pieces = translation::CutPieces(line);
        for (translation::TextPiece& p : pieces) {
            std::string found, key = translation::DictionaryKey(p.text);
            if (p.kind != translation::PieceKind::Word || !translation::FindInMain(dictionary, key, found) || found == key)
                continue;
            p = {translation::PieceKind::Translated, translation::MatchCapital(found, p.text), p.text};
        }
        translation::ContractFrench(pieces);
        std::printf("%s\n", translation::JoinPieces(pieces, false).c_str());
    }
}

void Print(const char* name, const Count& c) {
    std::printf("%-40s %6ld words, %6ld translated (%.1f %%)\n", name, c.words, c.translated,
                c.words ? 100.0 * static_cast<double>(c.translated) / static_cast<double>(c.words) : 0.0);
}

bool ReadWordList(const char* path, EnglishWords& words) {
    std::string text;
    if (!host::ReadHostFile(path, text)) return false;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        if (!word.empty() && word == Lower(word)) words.insert(word);
        at = end + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> files;
    int showMissing = 0;
    bool translate = false;
    const char* englishPath = nullptr;
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--missing" && i + 1 < argc) showMissing = std::atoi(argv[++i]);
        else if (arg == "--english" && i + 1 < argc) englishPath = argv[++i];
        else if (arg == "--translate") translate = true;
        else files.push_back(argv[i]);
    }
    std::string dictionary;
    if (argc < 3 || !host::ReadHostFile(argv[1], dictionary) || !translation::HasMainHeader(dictionary)) {
        std::fprintf(stderr, "usage: korvlex_coverage KORV.DIC TEXT... [--english WORDS] [--missing N] [--translate]\n");
        return 2;
    }
    EnglishWords english;
    if (englishPath && !ReadWordList(englishPath, english)) {
        std::fprintf(stderr, "korvlex_coverage: cannot read %s\n", englishPath);
        return 1;
    }
    Count all;
    std::map<std::string, int> missing;
    for (const char* file : files) {
        std::string text;
        if (!host::ReadHostFile(file, text)) {
            std::fprintf(stderr, "korvlex_coverage: cannot read %s\n", file);
            return 1;
        }
        if (translate) {
            PrintTranslated(dictionary, text);
            continue;
        }
        Count c;
        Measure(dictionary, text, englishPath ? &english : nullptr, c, missing);
        Print(file, c);
        all.words += c.words;
        all.translated += c.translated;
    }
    if (translate) return 0;
    Print("all", all);
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& [word, n] : missing) ranked.emplace_back(-n, word);
    std::sort(ranked.begin(), ranked.end());
    for (int i = 0; i < showMissing && i < static_cast<int>(ranked.size()); ++i)
        std::printf("  missing %4d %s\n", -ranked[static_cast<size_t>(i)].first, ranked[static_cast<size_t>(i)].second.c_str());
    return 0;
}

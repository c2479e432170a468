// korvlex_coverage KORV.DIC TEXT... [--missing N]: the share of the words of
// description texts that the main dictionary translates, per file and in all;
// with --missing, the N most frequent words it lacks. A word is cut as the
// browser cuts descriptions; runs of digits alone are not counted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "browser/translated_line.h"
#include "host_file.h"
#include "translation/dictionary_format.h"

namespace {

struct Count {
    long words = 0, translated = 0;
};

void Measure(std::string_view dictionary, std::string_view text, Count& count, std::map<std::string, int>& missing) {
    browser::CutWords(
        text,
        [&](std::string_view word) {
            if (word.find_first_not_of("0123456789") == std::string_view::npos) return;
            ++count.words;
            std::string translation, key = translation::DictionaryKey(word);
            if (translation::FindInMain(dictionary, key, translation)) ++count.translated;
            else ++missing[key];
        },
        [](char) {});
}

void Print(const char* name, const Count& c) {
    std::printf("%-40s %6ld words, %6ld translated (%.1f %%)\n", name, c.words, c.translated,
                c.words ? 100.0 * static_cast<double>(c.translated) / static_cast<double>(c.words) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> files;
    int showMissing = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--missing" && i + 1 < argc) showMissing = std::atoi(argv[++i]);
        else files.push_back(argv[i]);
    }
    std::string dictionary;
    if (argc < 3 || !korvlex::ReadHostFile(argv[1], dictionary) || !translation::HasMainHeader(dictionary)) {
        std::fprintf(stderr, "usage: korvlex_coverage KORV.DIC TEXT... [--missing N]\n");
        return 2;
    }
    Count all;
    std::map<std::string, int> missing;
    for (const char* file : files) {
        std::string text;
        if (!korvlex::ReadHostFile(file, text)) {
            std::fprintf(stderr, "korvlex_coverage: cannot read %s\n", file);
            return 1;
        }
        Count c;
        Measure(dictionary, text, c, missing);
        Print(file, c);
        all.words += c.words;
        all.translated += c.translated;
    }
    Print("all", all);
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& [word, n] : missing) ranked.emplace_back(-n, word);
    std::sort(ranked.begin(), ranked.end());
    for (int i = 0; i < showMissing && i < static_cast<int>(ranked.size()); ++i)
        std::printf("  missing %4d %s\n", -ranked[static_cast<size_t>(i)].first, ranked[static_cast<size_t>(i)].second.c_str());
    return 0;
}

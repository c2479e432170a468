// KORVLEX: builds a main dictionary from word lists.
//   KORVLEX.EXE OUTPUT.DIC LIST...
// Each list holds one "english<TAB>french" pair a line in UTF-8; when a word
// is in several lists, the first list that has it wins.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host_file.h"
#include "translation/dictionary_format.h"
#include "word_list.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: KORVLEX OUTPUT.DIC LIST...\n");
        return 2;
    }
    std::vector<translation::DictionaryEntry> entries;
    for (int i = 2; i < argc; ++i) {
        std::string text;
        if (!host::ReadHostFile(argv[i], text)) {
            std::fprintf(stderr, "KORVLEX: cannot read %s\n", argv[i]);
            return 1;
        }
        korvlex::ListStats stats;
        korvlex::AddWordList(text, entries, stats);
        std::printf("%s: %d pairs, %d added, %d already present, %d unusable\n", argv[i], stats.lines, stats.kept,
                    stats.duplicates, stats.unusable);
    }
    korvlex::SortEntries(entries);
    std::string bytes = translation::EncodeMainDictionary(entries);
    if (!host::WriteHostFile(argv[1], bytes)) {
        std::fprintf(stderr, "KORVLEX: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu words, %zu bytes\n", argv[1], entries.size(), bytes.size());
    return 0;
}

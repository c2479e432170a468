// freedict_pairs INDEX DICT OUTPUT PLURALS: the word list of a dictd
// dictionary whose text has been decompressed, and the plural forms of its
// nouns, two lists for KORVLEX.
#include <cstdio>
#include <fstream>
#include <string>

#include "freedict.h"
#include "host_file.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: freedict_pairs INDEX DICT OUTPUT PLURALS\n");
        return 2;
    }
    std::string index, text;
    if (!host::ReadHostFile(argv[1], index) || !host::ReadHostFile(argv[2], text)) {
        std::fprintf(stderr, "freedict_pairs: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    std::string words = korvlex::FreeDictWordList(index, text);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << words;
    std::ofstream plurals(argv[4], std::ios::binary | std::ios::trunc);
    plurals << korvlex::PluralForms(words);
    return out && plurals ? 0 : 1;
}

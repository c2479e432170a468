// freedict_pairs INDEX DICT OUTPUT: the word list of a dictd dictionary whose
// text has been decompressed, for KORVLEX.
#include <cstdio>
#include <fstream>
#include <string>

#include "freedict.h"
#include "host_file.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: freedict_pairs INDEX DICT OUTPUT\n");
        return 2;
    }
    std::string index, text;
    if (!korvlex::ReadHostFile(argv[1], index) || !korvlex::ReadHostFile(argv[2], text)) {
        std::fprintf(stderr, "freedict_pairs: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << korvlex::FreeDictWordList(index, text);
    return out ? 0 : 1;
}

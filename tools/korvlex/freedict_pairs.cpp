// freedict_pairs INDEX DICT OUTPUT: the word list of a dictd dictionary whose
// text has been decompressed, for KORVLEX.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "freedict.h"

namespace {

bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: freedict_pairs INDEX DICT OUTPUT\n");
        return 2;
    }
    std::string index, text;
    if (!ReadFile(argv[1], index) || !ReadFile(argv[2], text)) {
        std::fprintf(stderr, "freedict_pairs: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << korvlex::FreeDictWordList(index, text);
    return out ? 0 : 1;
}

#pragma once
// A whole host file read at once, for the build-time dictionary tools.
#include <fstream>
#include <sstream>
#include <string>

namespace korvlex {

inline bool ReadHostFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace korvlex

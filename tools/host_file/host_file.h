#pragma once
// Whole host files read and written at once, for the build-time tools
// (the dictionary builder, the help compiler).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace host {

inline bool ReadHostFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Written beside the target and renamed over it, so a failed run leaves the old file.
inline bool WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace host

// mklzh ARCHIVE FILE...: stores the files, named by paths relative to the
// working directory, in a new .LZH archive with their modification times.
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "lzh_writer.h"

namespace {

// Packs local time into bit fields. 15 March 1996, 14:30:20 gives the date 16 << 9 | 3 << 5 | 15 =
// 8303 and the time 14 << 11 | 30 << 5 | 10 = 29642.
uint32_t DosDateTime(time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    // DOS years count from 1980, so an earlier one would be negative and spoil the other fields.
    if (year < 1980) return (1u << 5 | 1u) << 16;   // 1 January 1980
    uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    // Seconds are halved to fit five bits, so odd ones round down.
    uint32_t time = static_cast<uint32_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    return date << 16 | time;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: mklzh ARCHIVE FILE...\n";
        return 2;
    }
    std::vector<lzh::Member> members;
    for (int i = 2; i < argc; ++i) {
        std::string path = argv[i];
        struct stat st{};
        std::ifstream in(path, std::ios::binary);
        if (!in || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            std::cerr << "mklzh: cannot read " << path << "\n";
            return 1;
        }
        // Stops here because StoredArchive would silently cut the name.
        if (path.size() > lzh::kMaxNameLength) {
            std::cerr << "mklzh: name too long: " << path << "\n";
            return 1;
        }
        std::ostringstream data;
        data << in.rdbuf();
        lzh::Member m;
        m.name = path;
        for (char& c : m.name) if (c == '/') c = '\\';
        m.data = data.str();
        m.dosDateTime = DosDateTime(st.st_mtime);
        members.push_back(std::move(m));
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << lzh::StoredArchive(members);
    // Closing flushes the buffer, so a write that fails only then still shows in the test below.
    out.close();
    if (!out) {
        std::cerr << "mklzh: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}

#pragma once
// Drive C on a fresh temporary directory, and the fuzzer's bytes written into
// a file there before each run, for the targets that read through DOS files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/drives.h"
#include "support/temp_dir.h"

namespace fuzz_drive {

// Returns the host path of C:\<name>.
inline std::string MakeDriveC(const std::string& name) {
    const std::string root = testing_support::MakeTempDir("korv-fuzz").string();
    dos::DriveConfig c;
    c.letter = 'C';
    c.root = root;
    dos::SetDriveMap({c});
    return root + "/" + name;
}

inline void WriteInput(const std::string& hostFile, const uint8_t* data, size_t size) {
    std::ofstream out(hostFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz_drive

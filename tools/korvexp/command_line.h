#pragma once
// The command line of KORVEXP: KORVEXP.EXE [--csv|--html] [--disk N] [--out FILE] [PROGRAMDIR]
#include <span>
#include <string>
#include <string_view>

namespace korvexp {

enum class Format { Csv, Html };

struct Options {
    Format format = Format::Csv;
    int disk = 0;                // 1-based number of the one disk to export; 0 for all
    std::string out;             // host path of the output; empty for standard output
    std::string programDir = ".";
    bool help = false;
};

// The exit codes, also told by the usage text.
enum ExitCode : int {
    kExitDone = 0,
    kExitDamaged = 1,     // damaged index files were named and skipped, the rest exported
    kExitUsage = 2,
    kExitFailed = 3,      // nothing usable written: no catalogue, no such disk, output not writable
};

// Fills `options` from the arguments after the program name; on a wrong
// command line returns false with the French reason in `error`.
bool ParseCommandLine(std::span<const std::string_view> args, Options& options, std::string& error);

extern const std::string_view kUsage;

}  // namespace korvexp

#pragma once
// Running a host program without a shell: standard input empty, its output
// and errors captured, its files and processor time capped.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dostools {

struct ChildLimits {
    uint64_t fileBytes = 0;      // largest file it may write; 0 for no cap
    unsigned cpuSeconds = 0;     // 0 for no cap
    size_t outputBytes = 64u << 20;
};

// The first of the names found in PATH or in the usual system directories.
std::string FindProgram(std::initializer_list<std::string_view> names);

// The exit code, or -1 when it could not start, was killed, or said more
// than the output cap. It runs with LC_ALL=C.UTF-8, so that the names it
// prints are the names it takes.
int RunCaptured(const std::vector<std::string>& argv, std::string& output, const ChildLimits& limits);

}  // namespace dostools

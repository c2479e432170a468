#pragma once
// A fresh directory under the system's temporary directory for a test, a
// fixture or a benchmark: prefix-XXXXXX, made by mkdtemp. Throws when it
// cannot be made, so that nothing goes on with an empty path.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

inline std::filesystem::path MakeTempDir(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    return pattern;
}

}  // namespace testing_support

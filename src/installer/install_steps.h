#pragma once
// The installer's work without a screen: the package's file list, the copy
// into the target directory, the PATH test and the edit of AUTOEXEC.BAT. All
// paths are DOS paths.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace installer {

// Copied in this order from the current directory of the distribution disk.
constexpr std::array<std::string_view, 9> kPackageFiles = {
    "KORVANE.EXE", "KORVANE.HLP", "KORV.DIC",     "KORVLEX.EXE", "KORVSHOW.EXE",
    "KORVREAD.COM", "KORVNORM.BAT", "KORVFAST.BAT", "KORVCLUB.BAT",
};

constexpr size_t kCopyBlock = 4096;

// "C" gives "C:\KORVANE".
std::string TargetPath(std::string_view driveAnswer);

// Copies names in order from the current directory into target until one
// fails, each copy keeping its source's attributes and date and time; a copy
// left incomplete is deleted. showing is told each name before its bytes are
// copied. Returns the name that failed, or nothing when all were copied.
std::optional<std::string> CopyFiles(std::string_view target, std::span<const std::string_view> names,
                                     const std::function<void(std::string_view)>& showing);

// Whether one element of path (between semicolons, trailing backslashes
// removed) is the target.
bool PathContains(std::string_view target, std::string_view path);

// A line of AUTOEXEC.BAT with the target added when it is exactly "PATH "
// followed by the current path, accents folded and in capitals; any other
// line as it is.
std::string ExtendPathLine(std::string_view line, std::string_view path, std::string_view target);

// The full name of AUTOEXEC.BAT in the current directory, in a directory of
// path, or at the root of drive; "" when none holds one.
std::string FindAutoexec(std::string_view path, char drive);
std::string AutoexecAtRoot(char drive);

// Renames the file found to its .BAK name (an older backup deleted first) and
// writes it anew line by line, the PATH line extended. False on any failure.
bool RewriteAutoexec(std::string_view found, std::string_view path, std::string_view target);

}  // namespace installer

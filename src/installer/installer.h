#pragma once
// INSTALLE: copies the package from the current directory into the directory
// KORVANE at the root of a drive the user names, and offers to add it to the
// PATH line of AUTOEXEC.BAT. Keyboard only, fixed colours.
#include <cstdint>
#include <string>
#include <string_view>

namespace installer {

// How an installation was abandoned, and the message of each kind.
enum class AbortKind : uint8_t { Abandoned = 0, CannotCreate = 1, CannotCopy = 2, CannotEditPath = 3 };
std::string AbortMessage(AbortKind kind, std::string_view name);

// Thrown by AbortInstall and at the end of the installation, caught by
// RunInstallation: the program ends with this code.
struct InstallEnd {
    int code = 0;
};

// The whole installation on the machine as it is (the terminal or the tests'
// twin); returns the exit code, 0 whether it ended or was abandoned.
int RunInstallation();

// The program: the terminal started, the installation, the terminal put back.
int RunInstaller();

}  // namespace installer

#pragma once
// The catalogue manager from start-up to the single exit, and the values that
// live for the whole run: the names of its data files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// main(): the terminal around a session.
int RunProgram(int argc, char** argv);

// Start-up, main menu and exit on the machine in place (the terminal, or the
// script twin in tests). programPath is the program's DOS path, args the
// command-line items. Returns the exit code.
int RunSession(std::string_view programPath, const std::vector<std::string>& args);

// The single exit: hooks off, settings saved when changed, the about window
// left on the screen. Unwinds to RunSession, which returns the exit code.
[[noreturn]] void ExitProgram();

// Thrown by ExitProgram and caught by RunSession only.
struct ProgramEnd {
    int code = 0;
};

// The program's directory, the directory the exit returns to and the start
// attribute are base::ProgramDir(), base::StartDir() and base::StartAttr().
bool Installed();
const std::string& CatalogueFile();       // programDir\KORVANE.IDX
const std::string& SettingsFile();        // programDir\KORVANE.DAT
const std::string& MainDictionaryFile();  // programDir\KORV.DIC
const std::string& PersonalDictionaryFile();  // programDir\PERSO.DIC

// The directory part of the program's path, trailing backslashes removed.
std::string ProgramDirOf(std::string_view programPath);
// The program runs only from <current drive>:\KORVANE, compared exactly.
bool IsInstallDir(std::string_view programDir, char currentDrive);

// The five items of an unattended creation, read as the command line gives them.
struct CommandLineCreation {
    std::string title;        // accent-folded upper case
    std::string directory;    // the directory to catalogue
    std::string listFile;     // its files list
    uint8_t marginColumn = 0;
    uint8_t marginRow = 0;
};
// Exactly five items, or nothing.
std::optional<CommandLineCreation> ParseCommandLine(const std::vector<std::string>& args);

}  // namespace shell

#pragma once
// The temporary DOS prompt and the check of the configured tools.
#include <string_view>

namespace external {

// True when every configured tool can be opened; tells the user otherwise and
// creates a missing destination directory with its parents.
bool CheckSetup();

// The Options screen's "Accés temporaire DOS": the command interpreter gets
// the terminal until the user types EXIT, then everything is as it was, except
// that the exit returns to the directory the user left the prompt in.
void RunDosShell();

// The command interpreter named by COMSPEC. True on failure.
bool RunComspec();
// A program given the terminal for as long as it runs, without a command
// tail; the directory the user ends in becomes current. True when it could
// not be started.
bool RunProgramSwapped(std::string_view program);

}  // namespace external

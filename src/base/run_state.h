#pragma once
// What the run found at start-up and keeps to its end, shared by the start-up
// and exit of the program and by the DOS shell, which moves where the exit
// returns to.
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

struct RunState {
    std::string programDir;      // C:\KORVANE
    std::string startDir;        // where the exit returns
    uint8_t startAttr = 0x07;    // the text attribute found at start-up
};

RunState& Run();

const std::string& ProgramDir();
const std::string& StartDir();
void SetStartDir(std::string_view dir);   // the DOS shell: where the user left the prompt
uint8_t StartAttr();

}  // namespace base

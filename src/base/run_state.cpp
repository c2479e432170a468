#include "base/run_state.h"

#include "base/paths.h"

namespace base {

RunState& Run() {
    static RunState state;
    return state;
}

const std::string& ProgramDir() { return Run().programDir; }
const std::string& StartDir() { return Run().startDir; }
void SetStartDir(std::string_view dir) { Run().startDir = StripTrailingBackslash(dir); }
uint8_t StartAttr() { return Run().startAttr; }

}  // namespace base

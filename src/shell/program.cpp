#include "shell/program.h"

namespace shell {

int RunProgram(int, char**) { return 0; }

}  // namespace shell

#pragma once
namespace shell {

// The catalogue manager from start-up to the single exit.
int RunProgram(int argc, char** argv);

}  // namespace shell

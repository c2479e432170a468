// One of the DOS tool adapters; the build names the tool with DOSTOOL.
#include <iostream>

#include "tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int code = dostools::RunTool(dostools::Tool::DOSTOOL, args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}

#pragma once
#include <string_view>

namespace shell {

// "[L]ecture": the disk list, then the chosen disk's directory list, then the
// chosen directory's files; Esc goes back one step, and each list reopens
// where it was left. "[C]hercher" of the disk list searches the whole
// catalogue and comes back to the disk list.
void ReadCatalogue();
// The same on the catalogue of a given program directory.
void ReadCatalogue(std::string_view programDir);

}  // namespace shell

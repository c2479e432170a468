#pragma once
// "[C]réation" of the main menu: the drive picker, then the tree window of
// the chosen drive. The screen is as it was when this returns.
#include <string_view>

namespace creation {

// programDir: where the catalogue is written (C:\KORVANE).
void StartCreation(std::string_view programDir);

}  // namespace creation

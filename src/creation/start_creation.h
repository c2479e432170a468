#pragma once
// "[C]réation" of the main menu: the drive picker, then the tree window of
// the chosen drive. The screen is as it was when this returns.
#include <string_view>

#include "creation/create_disk.h"

namespace creation {

// programDir: where the catalogue is written (C:\KORVANE). kind: the
// analysis chosen last, kept by the caller for the whole run.
void StartCreation(std::string_view programDir, AnalysisKind& kind);

}  // namespace creation

#pragma once
// The tree window of a new disk: the drive's directories read and shown as a
// tree, the volume label beside it, the files of any directory on demand, and
// the choice of the directory to catalogue, named in the dialog that follows.
#include <functional>
#include <string>
#include <string_view>

#include "creation/create_disk.h"

namespace creation {

// drivePath: "D:" on entry; on return the chosen directory, or empty when the
// window was left without a choice. A confirmed choice is catalogued into
// programDir by `create` (CreateDisk) before the function returns. kind is
// the analysis the naming dialog offers first, and the one it left chosen.
void ShowTreeWindow(std::string& drivePath, std::string_view programDir, AnalysisKind& kind,
                    const std::function<void(const NewDisk&)>& create = CreateDisk);

}  // namespace creation

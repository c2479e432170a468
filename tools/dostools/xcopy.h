#pragma once
// Copying one file, or the files a wildcard names, into a directory (or to
// a file name) as XCOPY does; each file is written beside its final place
// and renamed there, so a failed copy never leaves half a file.
#include <ostream>

#include "command_line.h"
#include "tool.h"

namespace dostools {

Outcome Copy(const CopyRequest& request, std::ostream& out);

}  // namespace dostools

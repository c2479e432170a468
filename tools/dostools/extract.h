#pragma once
// Extraction: the archive is listed, the members to take are chosen and
// checked, extracted (ZIP and LZH in process, ARJ by arj) into a private
// directory inside the target, and only the plain files found there are
// moved into the target, each under its host name (HostName).
#include <ostream>

#include "command_line.h"
#include "selection.h"
#include "tool.h"

namespace dostools {

Outcome Extract(Tool tool, const ExtractRequest& request, const Limits& limits, std::ostream& out);

}  // namespace dostools

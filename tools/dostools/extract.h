#pragma once
// Extraction: the archive is listed, the members to take are chosen and
// checked, extracted (in process, but for the ARJ members that only arj
// reads, which it extracts into a private directory inside the target), and
// only plain files are moved into the target, each under its host name
// (HostName).
#include <ostream>

#include "command_line.h"
#include "selection.h"
#include "tool.h"

namespace dostools {

Outcome Extract(Tool tool, const ExtractRequest& request, const Limits& limits, std::ostream& out);

}  // namespace dostools

#pragma once
// Extraction through 7-Zip: the archive is listed, the members to take are
// chosen and checked, extracted into a private directory inside the target,
// and only the plain files found there are moved into the target.
#include <ostream>

#include "command_line.h"
#include "selection.h"
#include "tool.h"

namespace dostools {

Outcome Extract(Tool tool, const ExtractRequest& request, const Limits& limits, std::ostream& out);

}  // namespace dostools

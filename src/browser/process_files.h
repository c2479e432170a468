#pragma once
// Unpacking and copying the marked files of the open browser (or its current
// file when none is marked): a dialog asks for the destination, then the
// decompressor of each file's extension, or the copier, runs on a plain DOS
// screen, and each file whose tool ended with exit code 0 gets its flag.
#include "external/decompression_rules.h"

namespace browser {

struct BrowserState;

void ProcessFiles(BrowserState& s, external::Operation operation);

}  // namespace browser

// The import of files lists comes with its own screen; until it is there a
// directory of an import walk is analysed as when no list is chosen.
#include "creation/analysis.h"

namespace creation {

void ImportDirectory(Creation& creation, std::string_view path) { AnalyseDirectory(creation, path); }

}  // namespace creation

#include "creation/create_disk.h"

namespace creation {

AnalysisKind analysisKind = AnalysisKind::Import;

}  // namespace creation

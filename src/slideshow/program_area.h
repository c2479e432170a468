#pragma once
// The slide show's memory area as the build made it: the pages captured from
// the catalogue manager's own screens (tools/slideshow).
#include <cstdint>

#include "slideshow/area.h"

namespace slideshow {

extern uint8_t programArea[kAreaBytes];

}  // namespace slideshow

#pragma once
// The slide show on the DOS machine in place: the user's screen saved, the
// pages of the area shown one at a time, the screen given back on Esc.
#include "slideshow/area.h"

namespace slideshow {

// Runs until Esc (or ';', whose code differs from Esc's only in bit 5) and
// returns the exit code, 0. Every counter lives in the area.
int RunSlideShow(Area area);

}  // namespace slideshow

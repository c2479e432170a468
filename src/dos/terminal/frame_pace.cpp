/*
 * Any one condition is enough; exactly kFrameMs elapsed counts as due.
 */
#include "dos/terminal/frame_pace.h"

namespace dos::term {

bool FrameDue(const FrameState& s) { return s.mayBlock || s.inputSinceFrame || s.sinceFrameMs >= kFrameMs; }

}  // namespace dos::term

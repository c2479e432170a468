#pragma once
// What one decoded event does to the machine: a key goes into the type-ahead
// buffer, a mouse report into the driver's state, a wheel turn into its own
// queue (never the driver's buttons or position).
#include "dos/terminal/input_decoder.h"

namespace dos::term {

// True when the event changed the mouse buttons.
bool Deliver(const InputEvent& e);

}  // namespace dos::term

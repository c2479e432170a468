#pragma once
// Where a reader hands the bytes of a member it decodes.
#include <functional>
#include <span>

namespace dostools {

// Takes the next bytes; false when it takes no more, and the reading stops.
using ByteSink = std::function<bool(std::span<const unsigned char>)>;

}  // namespace dostools

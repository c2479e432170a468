#pragma once
#include <cstdint>

namespace dos {

// What a listing tells of a host entry without reading it: Unknown where the
// host's file system does not say.
enum class HostKind : uint8_t { Unknown, File, Directory, Link, Other };

}  // namespace dos

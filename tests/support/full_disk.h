#pragma once
// A disk that fills up for the time of a test: after `bytes` more bytes every
// write through the DOS file services falls short, as on a full disk.
#include <cstdint>

#include "dos/files.h"

namespace testing_support {

class FullDiskAfter {
public:
    explicit FullDiskAfter(uint64_t bytes) { dos::SimulateDiskSpace(bytes); }
    ~FullDiskAfter() { dos::SimulateDiskSpace(UINT64_MAX); }
    FullDiskAfter(const FullDiskAfter&) = delete;
    FullDiskAfter& operator=(const FullDiskAfter&) = delete;
};

}  // namespace testing_support

/*
 * Writes the buffer out or enlarges it; with a file set, growth happens only when one request
 * exceeds the whole buffer.
 */
#include "output.h"

#include <algorithm>

namespace korvexp {

bool Output::Flush() {
    if (!file_) return true;
    if (!failed_ && used_ > 0 && std::fwrite(buffer_.data(), 1, used_, file_) != used_) failed_ = true;
    // Reset even after a failed write, so the buffer stays bounded while failed_ keeps the error.
    used_ = 0;
    return !failed_;
}

void Output::MakeRoom(size_t n) {
    if (file_) Flush();
    if (used_ + n > buffer_.size()) buffer_.resize(std::max(2 * buffer_.size(), used_ + n));
}

}  // namespace korvexp

#include "catalogue/block_io.h"

namespace catalogue {

// One positioned read: the file's size need not be asked first, a short read
// tells the end.
int ReadBlock(dos::File& file, uint64_t position, std::span<uint8_t> bytes) {
    size_t got = 0;
    if (int rc = file.ReadAt(position, bytes, got); rc != dos::kOk) return rc;
    return got == bytes.size() ? dos::kOk : kErrReadPastEnd;
}

int WriteBlock(dos::File& file, uint64_t position, std::span<const uint8_t> bytes) {
    if (position > UINT32_MAX) return dos::kErrAccessDenied;
    if (int rc = file.Seek(static_cast<uint32_t>(position)); rc != dos::kOk) return rc;
    return file.Write(bytes);
}

int OpenIndexFile(dos::File& file, std::string_view path, bool& readOnly) {
    readOnly = false;
    if (file.Open(path, dos::OpenMode::ReadWrite) == dos::kOk) return dos::kOk;
    int rc = file.Open(path, dos::OpenMode::Read);
    readOnly = rc == dos::kOk;
    return rc;
}

}  // namespace catalogue

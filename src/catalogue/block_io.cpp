#include "catalogue/block_io.h"

namespace catalogue {

int ReadBlock(dos::File& file, uint64_t position, std::span<uint8_t> bytes) {
    if (position + bytes.size() > file.Size()) return kErrReadPastEnd;
    if (int rc = file.Seek(static_cast<uint32_t>(position)); rc != dos::kOk) return rc;
    size_t got = 0;
    if (int rc = file.Read(bytes, got); rc != dos::kOk) return rc;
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

#include "catalogue/dir_image.h"

#include <algorithm>

#include "catalogue/block_io.h"

namespace catalogue {

namespace {

template <size_t N>
std::array<uint8_t, N> At(const char* bytes, size_t offset) {
    std::array<uint8_t, N> out{};
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes) + offset, N, out.begin());
    return out;
}

}  // namespace

int DirectoryImage::Read(dos::File& file) {
    size_ = file.Size();
    if (size_ > room_) {
        bytes_ = std::make_unique_for_overwrite<char[]>(size_);
        room_ = size_;
    }
    return ReadBlock(file, 0, std::span(reinterpret_cast<uint8_t*>(bytes_.get()), size_));
}

uint64_t DirectoryImage::LinesEnd(uint64_t areaStart, const FileRecord& file) const {
    auto at = uint64_t{static_cast<uint32_t>(file.descriptionOffset)};
    if (at < areaStart || at > size_) return 0;
    for (uint8_t k = 0; k < file.lineCount; ++k) {
        if (at >= size_) return 0;
        at += 1 + uint64_t{LengthAt(at)};
        if (at > size_) return 0;
    }
    return at;
}

int DirectoryImage::Load(dos::File& file) {
    files_.clear();
    if (int rc = Read(file); rc != dos::kOk) return rc;
    if (size_ < kHeaderSize) return kErrDamaged;
    header_ = DecodeHeader(At<kHeaderSize>(bytes_.get(), 0));
    const uint64_t areaStart = FileRecordOffset(header_.entryCount);
    if (!HasSignature(header_) || size_ < areaStart) return kErrDamaged;
    files_.reserve(header_.entryCount);
    // Lines that follow one another file after file, as every writer lays
    // them, are unscrambled where they lie as they are checked. A file whose
    // lines lie elsewhere puts the bytes back as read, and every file's lines
    // are then unscrambled into copies when asked for.
    inPlace_ = true;
    uint64_t expected = areaStart;
    for (uint32_t r = 0; r < header_.entryCount; ++r) {
        const FileRecord& record =
            files_.emplace_back(DecodeFileRecord(At<kFileRecordSize>(bytes_.get(), FileRecordOffset(r)), r));
        const uint64_t end = LinesEnd(areaStart, record);
        if (end == 0) {
            files_.clear();
            return kErrDamaged;
        }
        if (inPlace_ && static_cast<uint32_t>(record.descriptionOffset) != expected) {
            inPlace_ = false;
            if (int rc = Read(file); rc != dos::kOk) return rc;
        }
        if (inPlace_) {
            for (uint64_t at = expected; at < end; at += 1 + uint64_t{LengthAt(at)})
                UnscrambleLine(std::span(bytes_.get() + at + 1, LengthAt(at)), static_cast<uint32_t>(at));
        }
        expected = end;
    }
    return dos::kOk;
}

std::span<const std::string_view> DirectoryImage::Lines(size_t r) const {
    const FileRecord& file = files_[r];
    views_.resize(file.lineCount);
    if (!inPlace_) copies_.resize(file.lineCount);
    auto at = static_cast<uint32_t>(file.descriptionOffset);
    for (size_t k = 0; k < views_.size(); ++k) {
        const uint8_t length = LengthAt(at);
        views_[k] = std::string_view(bytes_.get() + at + 1, length);
        if (!inPlace_) {
            copies_[k].assign(views_[k]);
            UnscrambleLine(copies_[k], at);
            views_[k] = copies_[k];
        }
        at += 1 + length;
    }
    return views_;
}

}  // namespace catalogue

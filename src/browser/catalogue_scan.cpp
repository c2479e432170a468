#include "browser/catalogue_scan.h"

#include <algorithm>

#include "catalogue/block_io.h"
#include "catalogue/folders.h"
#include "tui/text.h"

namespace browser {

namespace {

// The text found stands this far into its excerpt when the line allows.
constexpr size_t kLeadBytes = 8;

}  // namespace

bool NameStartMatches(std::string_view name, std::string_view pattern) {
    const auto& fold = FoldMap();
    for (size_t p = 0, n = 0;; ++p, ++n) {
        if (p == pattern.size()) return true;
        if (pattern[p] == '*') {
            for (size_t from = n; from <= name.size(); ++from)
                if (NameStartMatches(name.substr(from), pattern.substr(p + 1))) return true;
            return false;
        }
        if (n == name.size()) return false;
        if (pattern[p] != '?' && pattern[p] != static_cast<char>(fold[static_cast<uint8_t>(name[n])])) return false;
    }
}

CatalogueScan::CatalogueScan(std::string_view programDir, CatalogueMode mode, std::string_view text)
    : programDir_(programDir), mode_(mode), text_(tui::UpperFold(text)) {
    catalogue::IndexHeader header;
    if (catalogue_.Open(catalogue::DiskIndexPath(programDir), dos::OpenMode::Read) != dos::kOk ||
        catalogue::ReadHeader(catalogue_, header) != dos::kOk) {
        done_ = true;
        return;
    }
    opened_ = true;
    diskWalk_.emplace(catalogue_, header.entryCount);
}

std::string CatalogueScan::IndexPath(uint32_t directory) const {
    const ScannedDirectory& dir = directories_[directory];
    return catalogue::DirectoryIndexPath(programDir_, disks_[dir.disk].folder, dir.indexName);
}

// The next directory of the catalogue into directories_; false after the last.
bool CatalogueScan::NextDirectory() {
    catalogue::DirRecord dir;
    uint32_t position = 0;
    while (!dirWalk_ || !dirWalk_->Next(dir, position)) {
        catalogue::DiskRecord disk;
        if (!diskWalk_->Next(disk, position)) return false;
        disks_.push_back({disk.title.Str(), disk.folder.Str()});
        dirWalk_.emplace(catalogue_, position, disk.dirCount);
    }
    directories_.push_back({static_cast<uint32_t>(disks_.size() - 1), dir.path.Str(), dir.indexName.Str()});
    return true;
}

// The last directory's index file opened and its records read in one block;
// false when it cannot be opened or does not hold together.
bool CatalogueScan::OpenDirectory() {
    if (index_.Open(IndexPath(static_cast<uint32_t>(directories_.size() - 1)), dos::OpenMode::Read) != dos::kOk)
        return false;
    std::array<uint8_t, catalogue::kHeaderSize> head{};
    if (catalogue::ReadBlock(index_, 0, head) != dos::kOk) return false;
    const catalogue::IndexHeader header = catalogue::DecodeHeader(head);
    if (!catalogue::HasSignature(header)) return false;
    records_.resize(size_t{header.entryCount} * catalogue::kFileRecordSize);
    if (!records_.empty() && catalogue::ReadBlock(index_, catalogue::kHeaderSize, records_) != dos::kOk) return false;
    files_.assign(header.entryCount, {});
    for (uint32_t r = 0; r < header.entryCount; ++r) {
        if (mode_ == CatalogueMode::Name) {
            files_[r] = RecordAt(r);
            continue;
        }
        // The text scan needs only where each file's lines lie; the rest of
        // a record is decoded for the files found.
        const uint8_t* at = records_.data() + size_t{r} * catalogue::kFileRecordSize + catalogue::kLinesOffset;
        files_[r].descriptionOffset =
            static_cast<int32_t>(at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24);
        files_[r].lineCount = at[4];
    }
    // A name search reads only the first lines of the files found, through
    // the same blocks.
    scanner_.emplace(index_, files_, mode_ == CatalogueMode::Text ? std::string_view(text_) : std::string_view(),
                     std::move(scanBuffers_));
    nameAt_ = 0;
    dirFilesDone_ = 0;
    return true;
}

void CatalogueScan::CloseDirectory() {
    if (scanner_) scanBuffers_ = scanner_->TakeBuffers();
    scanner_.reset();
    if (index_.IsOpen()) (void)index_.Close();   // opened for reading: nothing to lose
    filesDone_ += files_.size() - dirFilesDone_;
    dirFilesDone_ = 0;
    files_.clear();
}

catalogue::FileRecord CatalogueScan::RecordAt(uint32_t r) const {
    std::array<uint8_t, catalogue::kFileRecordSize> bytes{};
    std::copy_n(records_.begin() + size_t{r} * bytes.size(), bytes.size(), bytes.begin());
    return catalogue::DecodeFileRecord(bytes, r);
}

void CatalogueScan::AddHit(size_t file, int line, size_t column) {
    const catalogue::FileRecord record = RecordAt(static_cast<uint32_t>(file));
    CatalogueHit hit;
    hit.directory = static_cast<uint32_t>(directories_.size() - 1);
    hit.record = static_cast<uint32_t>(file);
    hit.size = record.size;
    hit.name = record.name;
    if (scanner_->StoredLine(record, line, line_)) {
        const size_t from = column > kLeadBytes ? column - kLeadBytes : 0;
        const std::string_view part = std::string_view(line_).substr(std::min(from, line_.size()), kExcerptBytes);
        hit.excerptLength = static_cast<uint8_t>(part.size());
        for (size_t k = 0; k < part.size(); ++k)
            hit.excerpt[k] = static_cast<uint8_t>(part[k]) < ' ' ? ' ' : part[k];   // no code byte reaches the screen
        if (mode_ == CatalogueMode::Text && column >= from) {
            hit.markAt = static_cast<uint8_t>(std::min(column - from, part.size()));
            hit.markLength = static_cast<uint8_t>(std::min(text_.size(), part.size() - hit.markAt));
        }
    }
    hits_.push_back(hit);
}

CatalogueScan::Event CatalogueScan::Next() {
    if (done_) return Event::Done;
    if (!scanner_) {
        if (!NextDirectory()) {
            done_ = true;
            (void)catalogue_.Close();
            return Event::Done;
        }
        if (!OpenDirectory()) {
            CloseDirectory();
            return Event::Skipped;
        }
    }
    if (mode_ == CatalogueMode::Name) {
        while (nameAt_ < files_.size()) {
            const size_t at = nameAt_++;
            if (NameStartMatches(files_[at].name.View(), text_)) {
                AddHit(at, 0, 0);
                return Event::Hit;
            }
        }
    } else {
        const TextScanner::Step step = scanner_->Next();
        if (step.found) {
            const TextScanner::Match match = scanner_->LastMatch();
            AddHit(step.file, match.line, match.column);
            return Event::Hit;
        }
        if (step.file < files_.size()) {
            filesDone_ += step.file - dirFilesDone_;
            dirFilesDone_ = step.file;
            return Event::Progress;
        }
    }
    CloseDirectory();
    return Event::Progress;
}

}  // namespace browser

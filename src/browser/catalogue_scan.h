#pragma once
// The search over the whole catalogue: every directory index file of every
// disk of KORVANE.IDX in catalogue order, each read once in large blocks,
// its names matched against the start of a name or its descriptions scanned
// for a text with the text search's own scan. No screen, nothing written.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/text_scan.h"
#include "catalogue/disk_index.h"
#include "catalogue/records.h"
#include "dos/files.h"

namespace browser {

enum class CatalogueMode { Name, Text };

// Whether a name begins as the pattern says, both folded: "?" stands for any
// one character, "*" for any run of them.
bool NameStartMatches(std::string_view name, std::string_view pattern);

struct ScannedDisk {
    std::string title;
    std::string folder;
};

struct ScannedDirectory {
    uint32_t disk = 0;   // into Disks()
    std::string path;    // where the files lie, D:\FILES\GAMES
    std::string indexName;
};

// One file found, kept small: a search may find a great many.
constexpr size_t kExcerptBytes = 40;
struct CatalogueHit {
    uint32_t directory = 0;   // into Directories()
    uint32_t record = 0;      // its record number in the directory index file
    int32_t size = 0;
    catalogue::CountedString<12> name;
    // The description line holding the text (the first line for a name),
    // from a little before the text; the text at [markAt, markAt + markLength).
    uint8_t excerptLength = 0, markAt = 0, markLength = 0;
    std::array<char, kExcerptBytes> excerpt{};
    std::string_view Excerpt() const { return {excerpt.data(), excerptLength}; }
};

class CatalogueScan {
public:
    // text: the start of a name, or the text to find in the descriptions;
    // folded here.
    CatalogueScan(std::string_view programDir, CatalogueMode mode, std::string_view text);
    CatalogueScan(const CatalogueScan&) = delete;
    CatalogueScan& operator=(const CatalogueScan&) = delete;

    enum class Event {
        Hit,       // a file found: the last of Hits()
        Skipped,   // a directory index file missing, unreadable or damaged: SkippedDirectory()
        Progress,  // a block of work done
        Done,      // every directory looked at
    };
    Event Next();

    bool CatalogueOpened() const { return opened_; }   // false when KORVANE.IDX could not be read
    const std::vector<ScannedDisk>& Disks() const { return disks_; }
    const std::vector<ScannedDirectory>& Directories() const { return directories_; }
    const std::vector<CatalogueHit>& Hits() const { return hits_; }
    uint32_t SkippedDirectory() const { return static_cast<uint32_t>(directories_.size() - 1); }
    size_t FilesLookedAt() const { return filesDone_; }
    std::string IndexPath(uint32_t directory) const;

private:
    bool NextDirectory();
    bool OpenDirectory();
    void CloseDirectory();
    catalogue::FileRecord RecordAt(uint32_t r) const;   // of the directory being scanned
    void AddHit(size_t file, int line, size_t column);

    std::string programDir_;
    CatalogueMode mode_;
    std::string text_;
    bool opened_ = false, done_ = false;
    dos::File catalogue_;
    std::optional<catalogue::DiskWalk> diskWalk_;
    std::optional<catalogue::DirWalk> dirWalk_;
    std::vector<ScannedDisk> disks_;
    std::vector<ScannedDirectory> directories_;
    std::vector<CatalogueHit> hits_;
    // The directory being scanned.
    dos::File index_;
    std::vector<catalogue::FileRecord> files_;
    std::vector<uint8_t> records_;
    std::optional<TextScanner> scanner_;
    ScanBuffers scanBuffers_;   // between two directories
    size_t nameAt_ = 0;
    size_t filesDone_ = 0, dirFilesDone_ = 0;
    std::string line_;
};

}  // namespace browser

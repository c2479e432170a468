#pragma once
// DOS file services on the drive map: every path here is a DOS path
// ("C:\KORVANE\KORVANE.DAT", "..\DOC", "README.TXT"), resolved against the
// current drive and its current directory, case-insensitively, through the
// 8.3 alias table. Results are DOS error codes: 0 success, 2 file not found,
// 3 path not found, 4 too many open files, 5 access denied, 6 invalid handle,
// 15 invalid drive, 16 current directory, 17 not the same drive, 18 no more
// files, 21 drive not ready (its host directory is missing), 39 disk full.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dir_identity.h"
#include "dos/environment.h"

namespace dos {

class DirTable;
struct NamePair;

constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrLabel = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;
constexpr uint8_t kAttrAny = 0x3F;

constexpr int kOk = 0;
constexpr int kErrFileNotFound = 2;
constexpr int kErrPathNotFound = 3;
constexpr int kErrTooManyFiles = 4;
constexpr int kErrAccessDenied = 5;
constexpr int kErrInvalidHandle = 6;
constexpr int kErrInvalidDrive = 15;
constexpr int kErrCurrentDirectory = 16;
constexpr int kErrNotSameDrive = 17;
constexpr int kErrNoMoreFiles = 18;
constexpr int kErrNotReady = 21;
constexpr int kErrDiskFull = 39;

// Drives and directories.
char CurrentDrive();                       // 'A'..'Z'
[[nodiscard]] int SetCurrentDrive(char letter);
bool DriveExists(char letter);
std::string CurrentDirectory(char letter = 0);   // "C:\" or "C:\KORVANE"; 0 = current drive
[[nodiscard]] int ChangeDirectory(std::string_view path);      // may name another drive: that drive's directory changes
[[nodiscard]] int MakeDirectory(std::string_view path);
[[nodiscard]] int RemoveDirectory(std::string_view path);
[[nodiscard]] int DeleteFile(std::string_view path);
[[nodiscard]] int RenameFile(std::string_view from, std::string_view to);
[[nodiscard]] int GetAttributes(std::string_view path, uint8_t& attr);
[[nodiscard]] int SetAttributes(std::string_view path, uint8_t attr);
std::string FullPath(std::string_view path);     // canonical upper-case DOS path, "" when unresolvable
// What exists of the path (itself, else its deepest existing directory), its
// links resolved, lies off its drive, or is a link to nothing: a child
// program told to write there would write outside every drive.
bool LeavesItsDrive(std::string_view path);

// Directory search: "." and ".." first outside a root, then entries sorted by
// their DOS name; the volume label for a search with kAttrLabel alone.
struct SearchRec {
    std::string name;       // 8.3, upper case
    uint8_t attr = 0;
    uint16_t time = 0, date = 0;
    uint32_t size = 0;
    // A link whose target, links resolved, lies off the drive or nowhere:
    // what a walk of the drive leaves out.
    bool offDrive = false;
};

// Whether a search of the directory would read it, without reading it.
bool DirectoryReadable(std::string_view path);

// One reading of the directory per search: Next works on what First read.
// An entry's host file is read only when the search must know more of it
// than the listing says: to tell its attributes from the mask, or when
// Found gives it whole.
class DirSearch {
public:
    [[nodiscard]] int First(std::string_view pattern, uint8_t attrMask);   // pattern like "C:\GAMES\*.ZIP"
    // "*.*" in a directory that this search found, its path not resolved again.
    [[nodiscard]] int FirstIn(const DirSearch& parent, std::string_view directory, uint8_t attrMask);
    [[nodiscard]] int Next();
    const SearchRec& Found() const;     // the entry found by the last First or Next
    // What a walk of the tree takes of the found entry, without reading its
    // host file unless the entry is a link.
    const std::string& FoundName() const;
    bool FoundDirectory() const;
    bool FoundOffDrive() const;
    // The directory searched, as the host knows it; all zero before a search read one.
    const DirIdentity& Directory() const { return identity_; }

private:
    static constexpr int kNotRead = -2;
    // An entry of the listing, read no further than the search needed.
    struct Candidate {
        const NamePair* pair = nullptr;   // null for the label, "." and ".."
        SearchRec rec;                    // the name at once, the rest once filled
        bool directory = false;
        bool settled = false;             // what it is known, a link followed
        bool usable = false;              // a file or a directory
        bool filled = false;
        int stored = kNotRead;            // the stored attributes (-1: none) once read
        bool statted = false;             // mode, size and mtime known
        uint32_t mode = 0;
        uint64_t size = 0;
        int64_t mtime = 0;
    };
    void Forget();
    [[nodiscard]] int Search(bool atRoot, std::string_view namePart, uint8_t attrMask);
    [[nodiscard]] int SkipUnwanted();
    bool Wanted(Candidate& c) const;
    void Settle(Candidate& c) const;
    int Stored(Candidate& c) const;
    void Fill(Candidate& c) const;
    std::string HostOf(const Candidate& c) const;

    // Read further as the caller asks: mutable behind the const accessors.
    mutable std::vector<Candidate> found_;
    size_t index_ = 0;
    uint8_t mask_ = 0;
    char drive_ = 0;
    bool readOnly_ = false;
    mutable bool storedAttributes_ = true;   // false once the file system shows it keeps none
    std::string root_, hostDir_;
    mutable std::string realRoot_;   // the drive's root with its links resolved, once a link needs it
    std::shared_ptr<const DirTable> table_;
    DirIdentity identity_;
    int64_t dirTime_ = 0;
};

// A file opened through DOS: binary reads and writes at a position.
enum class OpenMode { Read, Write, ReadWrite };

class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    [[nodiscard]] int Open(std::string_view path, OpenMode mode);
    [[nodiscard]] int Create(std::string_view path);           // truncates an existing file
    [[nodiscard]] int Read(std::span<uint8_t> buffer, size_t& got);
    [[nodiscard]] int Write(std::span<const uint8_t> data);
    [[nodiscard]] int Seek(uint32_t position);
    // One positioned read: up to buffer's size from position, the file's own
    // position untouched; got is less at the end of the file.
    [[nodiscard]] int ReadAt(uint64_t position, std::span<uint8_t> buffer, size_t& got);
    uint32_t Position() const;
    uint32_t Size() const;
    [[nodiscard]] int Truncate();                              // at the current position
    [[nodiscard]] int Commit();                                // what was written reaches the disk
    // The file's date and time as DOS packs them (its host modification time).
    [[nodiscard]] int GetDateTime(uint16_t& date, uint16_t& time) const;
    [[nodiscard]] int SetDateTime(uint16_t date, uint16_t time);
    [[nodiscard]] int Close();
    bool IsOpen() const { return fd_ >= 0; }

private:
    friend class TextFile;
    int fd_ = -1;
};

// A text file read line by line as the program reads its texts: CR LF or LF
// ends a line, a line over 255 characters is cut there (the rest is skipped),
// a last line without line end counts, Ctrl-Z ends the file. Reading stops
// after `limit` bytes as if the file ended there, keeping the lines read, so
// that a huge or endless file (a sparse file, a device) costs neither memory
// nor time beyond it.
class TextFile {
public:
    [[nodiscard]] int Open(std::string_view path, uint64_t limit = UINT64_MAX);
    // A host file, for what is read before any drive exists (the machine
    // file), with lines cut at maxLine characters instead.
    [[nodiscard]] int OpenHost(const std::string& hostPath, uint64_t limit, size_t maxLine);
    bool ReadLine(std::string& line);            // false at the end of the file
    void Close() { (void)file_.Close(); }   // a file only read loses nothing at its close

private:
    void Start(uint64_t limit, size_t maxLine);

    File file_;
    std::vector<uint8_t> buffer_;
    size_t start_ = 0;
    uint64_t left_ = 0;   // bytes that may still be read
    size_t maxLine_ = 255;
    bool eof_ = false;
};

// Reading and writing whole files, for files the program writes at once.
[[nodiscard]] int ReadWholeFile(std::string_view path, std::string& contents);
// Writes to a temporary file beside the target and renames it over the target,
// so an interruption leaves the old file or the new one, never a part.
[[nodiscard]] int ReplaceFile(std::string_view path, std::string_view contents);

// The test twin of a full disk: once `bytes` more bytes have been written by
// File::Write and ReplaceFile, a write puts down what still fits and fails
// with kErrDiskFull, as on a disk that fills up. UINT64_MAX: no limit.
void SimulateDiskSpace(uint64_t bytes);

// The program's own DOS path ("C:\KORVANE\KORVANE.EXE"), "" outside every drive.
std::string ProgramPath();

}  // namespace dos

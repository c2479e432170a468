#pragma once
// The DOS services that need no screen, answering false or an empty string
// where DOS reports an error: paths, existence tests, the volume label, the
// printer, whole directory paths and trees. Path arguments and results are at
// most 79 characters; longer ones are cut.
#include <string>
#include <string_view>

namespace base {

constexpr size_t kMaxPath = 79;

// dir, a backslash and name.
std::string JoinPath(std::string_view dir, std::string_view name);

std::string StripTrailingBackslash(std::string_view path);   // "C:\" gives "C:"
// A drive alone ("D:", as a root reads once stripped) names the drive's
// current directory to DOS: as a directory to search, enter or identify, it
// is the root, "D:\". Other paths unchanged.
std::string AsDirectory(std::string_view path);
// The same without the cut to 79 characters, for longer texts (destinations).
std::string_view WithoutTrailingBackslashes(std::string_view path);
char CurrentDrive();
std::string CurrentDir();                                    // without trailing backslash
bool ChangeDir(std::string_view path);                       // makes path current, its drive too
bool DirectoryExists(std::string_view path);                 // false for an empty root
bool DirectorySearchable(std::string_view path);             // true for an empty root too
bool FileExists(std::string_view name);
// The label of the drive whose letter begins `drive`, its dots removed, cut to maxLength.
std::string VolumeLabel(std::string_view drive, size_t maxLength = 8);
bool PrinterReady(int port);                                 // 1 = LPT1
bool MakePath(std::string_view path);                        // every missing directory below the first component
void DeleteTree(std::string_view path);                      // everything below path, depth first
bool RemoveTree(std::string_view path);                      // and path itself; true when nothing failed

}  // namespace base

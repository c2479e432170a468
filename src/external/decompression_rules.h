#pragma once
// The rules of unpacking and copying marked files, without a screen: where
// each file goes, which tool runs it and with what command tail.
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace external {

// Also the operation flag a file gets when its tool ends with exit code 0.
enum class Operation : uint8_t { Decompress = 1, Copy = 2 };

// Strict puts every file in a sub-directory named after its base name; free
// puts them all in the destination itself.
enum class DestinationMode : uint8_t { Strict, Free };

// Free when a destination parameter is set, strict otherwise; not stored.
DestinationMode InitialDestinationMode(const settings::Settings& s);
std::string_view ModeCaption(DestinationMode mode);  // "St[r]ict" or "Lib[r]e "

// What the destination rule needs of the files concerned.
struct Concerned {
    bool anyMarked = false;             // several files: "\?" stands for each base name
    std::string_view currentBaseName;   // the current file alone otherwise
};

// The text without trailing backslashes, corrected for the mode, folded upper case.
std::string DestinationRule(std::string_view text, DestinationMode mode, const Concerned& files);

struct SplitFileName {
    std::string base;       // up to 8 characters
    std::string extension;  // with its dot, or empty
};
SplitFileName SplitName(std::string_view fileName);

struct Tool {
    std::string path, params;
};
// The copier, or the decompressor whose extension matches; with equal
// extensions the last matching slot wins. No match keeps `previous`.
Tool ChooseTool(const settings::Settings& s, Operation op, std::string_view extension, const Tool& previous);

// The destination of one file: "\?" at its end becomes the base name.
std::string FileDestination(std::string_view destination, std::string_view baseName);

// params, the source file and the destination with one final backslash.
std::string BuildCommandTail(std::string_view params, std::string_view sourceDir, std::string_view fileName,
                             std::string_view destination);

// The file a tool is looked for: its directory without trailing
// backslashes, a backslash, its name and extension; a bare name as it is,
// since the run looks for it in the current directory.
std::string ToolFile(std::string_view toolPath);
std::string_view ToolName(std::string_view toolPath);  // name and extension only

// The source file of one catalogued file.
std::string SourceFile(std::string_view sourceDir, std::string_view fileName);

}  // namespace external

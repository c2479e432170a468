/*
 * Works out the destination, the tool and the command tail for unpacking or copying files, from
 * the settings and strings it is given. DestinationRule corrects the destination text for the
 * mode, where a final "\?" stands for the base name of each marked file, and FileDestination puts
 * the name in for one file. ChooseTool picks the program, and BuildCommandTail sets source and
 * destination behind its parameters. Directories lose their trailing backslashes before one is
 * added, so that separators do not double.
 */
#include "external/decompression_rules.h"

#include "base/paths.h"
#include "tui/text.h"

namespace external {

using base::WithoutTrailingBackslashes;

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    // The size test comes first, since the subtraction would wrap round for a tail longer than s.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

DestinationMode InitialDestinationMode(const settings::Settings& s) {
    return s.destinationParams.empty() ? DestinationMode::Strict : DestinationMode::Free;
}

std::string_view ModeCaption(DestinationMode mode) {
    return mode == DestinationMode::Strict ? "St[r]ict" : "Lib[r]e ";
}

std::string DestinationRule(std::string_view text, DestinationMode mode, const Concerned& files) {
    std::string result(WithoutTrailingBackslashes(text));
    const bool strict = mode == DestinationMode::Strict;
    if (files.anyMarked) {
        // "C:\OUT" becomes "C:\OUT\?" in strict mode and goes back in free mode; text that already
        // fits the mode gets no second "\?".
        const bool hasJoker = EndsWith(result, "\\?");
        if (strict && !hasJoker) result += "\\?";
        if (!strict && hasJoker) result.resize(result.size() - 2);
    } else {
        // Compared folded, as the field holds folded text once validated.
        const std::string base = tui::UpperFold(files.currentBaseName);
        const std::string folded = tui::UpperFold(result);
        // Any text ends with an empty base, which must not count as a match.
        const bool endsWithBase = !base.empty() && EndsWith(folded, base);
        if (strict && !endsWithBase) {
            result += '\\';
            result += base;
        } else if (!strict && endsWithBase) {
            result.resize(result.size() - base.size());
            if (!result.empty() && result.back() == '\\') result.pop_back();
        }
    }
    return tui::UpperFold(result);
}

SplitFileName SplitName(std::string_view fileName) {
    // The first dot cuts: "A.TAR.GZ" gives "A" and ".TAR.GZ". Without a dot, substr takes the
    // whole name before the cut to 8.
    const size_t dot = fileName.find('.');
    SplitFileName split;
    split.base = std::string(fileName.substr(0, dot).substr(0, 8));
    if (dot != std::string_view::npos) split.extension = std::string(fileName.substr(dot));
    return split;
}

Tool ChooseTool(const settings::Settings& s, Operation op, std::string_view extension, const Tool& previous) {
    if (op == Operation::Copy) return {s.copierPath, s.copierParams};
    // Extensions are compared exactly, case and dot included.
    Tool tool = previous;
    for (size_t slot = 0; slot < s.decompressorExt.size(); ++slot)
        if (s.decompressorExt[slot] == extension) tool = {s.decompressorPath[slot], s.decompressorParams[slot]};
    return tool;
}

std::string FileDestination(std::string_view destination, std::string_view baseName) {
    if (!EndsWith(destination, "\\?")) return std::string(destination);
    std::string result(WithoutTrailingBackslashes(destination.substr(0, destination.size() - 2)));
    result += '\\';
    result += baseName;
    return result;
}

std::string SourceFile(std::string_view sourceDir, std::string_view fileName) {
    std::string result(WithoutTrailingBackslashes(sourceDir));
    result += '\\';
    result += fileName;
    return result;
}

std::string BuildCommandTail(std::string_view params, std::string_view sourceDir, std::string_view fileName,
                             std::string_view destination) {
    // "-x", "C:\IN", "A.ZIP" and "C:\OUT" give "-x C:\IN\A.ZIP C:\OUT\".
    std::string tail(params);
    tail += ' ';
    tail += SourceFile(sourceDir, fileName);
    tail += ' ';
    tail += WithoutTrailingBackslashes(destination);
    tail += '\\';
    return tail;
}

std::string_view ToolName(std::string_view toolPath) {
    // A colon cuts too: "C:UNZIP.EXE" gives "UNZIP.EXE", a view into toolPath.
    const size_t cut = toolPath.find_last_of("\\:");
    return cut == std::string_view::npos ? toolPath : toolPath.substr(cut + 1);
}

std::string ToolFile(std::string_view toolPath) {
    const std::string_view name = ToolName(toolPath);
    // The name is the tail of toolPath, so what its length leaves is the directory with its
    // separator.
    std::string_view dir = toolPath.substr(0, toolPath.size() - name.size());
    // A bare name is looked for where the run will find it: the current directory.
    if (dir.empty()) return std::string(name);
    std::string result(WithoutTrailingBackslashes(dir));
    result += '\\';
    result += name;
    return result;
}

}  // namespace external

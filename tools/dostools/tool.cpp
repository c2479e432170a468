/*
 * Takes one command from its arguments to an exit code. The arguments are parsed into a request,
 * the copy or the extraction turns that into an Outcome, and a table gives the chosen tool's
 * number for it. A parse error skips the work and ends as Usage.
 */
#include "tool.h"

#include <sys/stat.h>

#include "command_line.h"
#include "extract.h"
#include "xcopy.h"

namespace dostools {

int ExitCode(Tool tool, Outcome outcome) {
    // Columns in the order of Outcome: Ok, Partial, NothingFound, SourceMissing,
    // BadArchive, Usage, WriteError.
    static constexpr int kCodes[4][7] = {
        {0, 1, 11, 9, 3, 10, 50},   // PKUNZIP
        {0, 1, 1, 2, 3, 7, 5},      // ARJ
        {0, 1, 1, 2, 2, 2, 2},      // LHA
        {0, 1, 1, 4, 4, 4, 5},      // XCOPY
    };
    // The enum values are the indexes, so a change in the order of Tool or Outcome has to be made
    // in the table too.
    return kCodes[static_cast<int>(tool)][static_cast<int>(outcome)];
}

int RunTool(Tool tool, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // stat follows links, so a link to a directory counts as one.
    auto isDirectory = [](const std::string& path) {
        struct stat st{};
        return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    std::string error;
    Outcome outcome;
    if (tool == Tool::Xcopy) {
        CopyRequest request;
        error = ParseCopy(args, isDirectory, request);
        outcome = error.empty() ? Copy(request, out) : Outcome::Usage;
    } else {
        ExtractRequest request;
        error = ParseExtract(tool, args, isDirectory, request);
        outcome = error.empty() ? Extract(tool, request, Limits{}, out) : Outcome::Usage;
    }
    if (!error.empty()) err << error << "\n";
    return ExitCode(tool, outcome);
}

}  // namespace dostools

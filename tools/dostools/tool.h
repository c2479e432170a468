#pragma once
// The four DOS tools that the adapters stand in for, what a run of one can
// end with, and the exit code each tool gives for it.
#include <ostream>
#include <string>
#include <vector>

namespace dostools {

enum class Tool { Pkunzip, Arj, Lha, Xcopy };

enum class Outcome {
    Ok,
    Partial,         // some files refused, skipped or not extracted; the others done
    NothingFound,    // no member or file matched
    SourceMissing,   // the archive or the file to copy does not exist
    BadArchive,      // the archive cannot be read, or the reader failed
    Usage,           // a command line the tool does not take
    WriteError,      // the target could not be made or written
};

// The exit codes of the DOS tools; 0 only for Ok.
int ExitCode(Tool tool, Outcome outcome);

// Parses the command line and does the work; messages go to out and err.
int RunTool(Tool tool, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace dostools

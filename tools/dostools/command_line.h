#pragma once
// The command lines the catalogue manager gives the tools, with DOS paths
// already turned into host paths:
//   PKUNZIP -e -d -o ARCHIVE [DEST\] [MEMBER...]
//   ARJ e -y ARCHIVE [DEST\] [MEMBER...]        (x keeps the paths)
//   LHA e -m -c ARCHIVE [DEST\] [MEMBER...]     (x keeps the paths)
//   XCOPY /Y SOURCE [DEST\]
// A destination is the first name after the archive that ends with a
// separator or names a directory; without one the work directory is the target.
#include <functional>
#include <string>
#include <vector>

#include "tool.h"

namespace dostools {

struct ExtractRequest {
    std::string archive;
    std::string destination;             // "" for the working directory
    std::vector<std::string> patterns;   // member names or wildcards; none for every member
    bool overwrite = false;              // PKUNZIP -o, ARJ -y, LHA -m
    bool keepPaths = false;              // PKUNZIP -d, ARJ and LHA x; only when extracting every member
};

struct CopyRequest {
    std::string source;                  // a file, or a wildcard pattern in its last part
    std::string destination;             // "" for the working directory
    bool destinationIsDirectory = true;  // false: a file name to copy a single file to
    bool overwrite = false;              // /Y
};

// "" when the line is taken, else the message the tool shows for it.
std::string ParseExtract(Tool tool, const std::vector<std::string>& args,
                         const std::function<bool(const std::string&)>& isDirectory, ExtractRequest& request);
std::string ParseCopy(const std::vector<std::string>& args,
                      const std::function<bool(const std::string&)>& isDirectory, CopyRequest& request);

}  // namespace dostools

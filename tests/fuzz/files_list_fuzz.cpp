// Any bytes picked as a directory's files list (a binary file, NUL bytes,
// endless lines, a huge list), with any margin point: read line by line as
// the creation reads it into the sorted list and the description work file.
// Nothing may crash or hang, and what is kept must fit the catalogue's fields.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "creation/files_list.h"
#include "dos/drives.h"
#include "dos/files.h"

namespace {

// One temporary drive C: for the whole run.
const std::string& DriveRoot() {
    static const std::string root = [] {
        std::string dir = (std::filesystem::temp_directory_path() / ("korv-fuzz-list-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir);
        dos::DriveConfig c;
        c.letter = 'C';
        c.root = dir;
        dos::SetDriveMap({c});
        (void)dos::SetCurrentDrive('C');   // C: was just mapped
        return dir;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t margin = data[0];
    const int firstLine = data[1] % 22 + 1;
    {
        std::ofstream out(DriveRoot() + "/FILES.BBS", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    }
    dos::TextFile list;
    if (list.Open("C:\\FILES.BBS") != dos::kOk) abort();
    creation::WorkLines work;
    if (work.Create("C:\\KORVAN2.$$$") != dos::kOk) abort();
    creation::FileList files;
    creation::ListParser parser(files, work, margin);
    std::string line;
    bool more = true;
    for (int skip = 1; skip < firstLine && (more = list.ReadLine(line)); ++skip) {}
    while (more && list.ReadLine(line)) {
        if (line.size() > 255) abort();
        parser.Feed(line);
    }
    parser.Finish();
    list.Close();
    work.Flush();
    const uint32_t end = work.Offset();
    for (const auto& r : files.Records()) {
        if (r.name.Str().size() > creation::kMaxNameLength) abort();
        if (r.descriptionOffset < 0 || static_cast<uint32_t>(r.descriptionOffset) > end) abort();
    }
    if (work.File().Size() != end) abort();
    work.Close();
    return 0;
}

// The adapters' in-process reading of a ZIP, LZH or ARJ archive: whatever
// the bytes, listing, choosing and extracting the description files ends,
// what lands stays plain files inside the private work directory, and no
// more bytes land than the limits allow.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "arj.h"
#include "in_process.h"
#include "landing.h"
#include "selection.h"

namespace fs = std::filesystem;

namespace {

// A private directory for the whole run, removed at its end.
struct TempBox {
    fs::path path;
    TempBox() {
        std::string pattern = (fs::temp_directory_path() / "korv-fuzz-archive-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempBox() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Box() {
    static const TempBox box;
    return box.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path archive = Box() / "A.ARC", work = Box() / "work";
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    dostools::Limits limits;
    limits.memberBytes = 1 << 20;
    limits.runBytes = 3 << 19;
    limits.descriptionBytes = 1 << 16;
    const std::vector<std::string> descriptions = {"FILE_ID.DIZ", "DESC.SDI"};
    std::string said;
    std::vector<dostools::Member> members;
    std::vector<dostools::ArjMember> arj;
    for (dostools::Tool tool : {dostools::Tool::Arj, dostools::Tool::Pkunzip, dostools::Tool::Lha}) {
        std::vector<dostools::Refusal> stopped;
        std::map<std::string, std::string> landed;
        if (tool == dostools::Tool::Arj) {
            if (!dostools::ListArj(archive.string(), arj, said)) continue;
            members.clear();
            for (const dostools::ArjMember& m : arj) members.push_back(m.member);
            dostools::Selection chosen = dostools::Select(members, descriptions, limits);
            fs::create_directories(work);
            dostools::Landing landing(work.string(), limits, landed, stopped);
            dostools::ExtractArjInProcess(archive.string(), arj, chosen.paths, landing, said);
        } else {
            if (!dostools::ListInProcess(tool, archive.string(), members, said)) continue;
            dostools::Selection chosen = dostools::Select(members, descriptions, limits);
            fs::create_directories(work);
            dostools::ExtractInProcess(tool, archive.string(), chosen.paths, work.string(), limits, landed, stopped,
                                       said);
        }
        uint64_t bytes = 0;
        for (const auto& e : fs::recursive_directory_iterator(work)) {
            fs::file_status st = e.symlink_status();
            if (!fs::is_regular_file(st) && !fs::is_directory(st)) abort();
            if (fs::is_regular_file(st) && fs::file_size(e.path()) > limits.descriptionBytes) abort();
            if (fs::is_regular_file(st)) bytes += fs::file_size(e.path());
        }
        if (bytes > limits.runBytes) abort();
        fs::remove_all(work);
    }
    // Nothing but the archive and the work directory ever stands in the box.
    for (const auto& e : fs::directory_iterator(Box()))
        if (e.path() != archive) abort();
    return 0;
}

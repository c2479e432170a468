#include "extract.h"

#include <stdio.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "child.h"
#include "in_process.h"
#include "names.h"
#include "target.h"

namespace fs = std::filesystem;

namespace dostools {
namespace {

struct Format {
    const char* type;        // 7-Zip's name of the format
    const char* extension;   // added to an archive named without one
};

Format FormatOf(Tool tool) {
    switch (tool) {
        case Tool::Arj: return {"arj", ".ARJ"};
        case Tool::Lha: return {"lzh", ".LZH"};
        default: return {"zip", ".ZIP"};
    }
}

bool IsRegularFile(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The archive as named, or with the tool's extension when named without one.
std::string FindArchive(const std::string& name, const Format& format) {
    if (IsRegularFile(name)) return name;
    std::string_view base = BaseName(name);
    if (base.find('.') == std::string_view::npos) {
        for (std::string ext : {std::string(format.extension), std::string(".") + format.type})
            if (IsRegularFile(name + ext)) return name + ext;
    }
    return "";
}

std::string WithSlashes(std::string path) {
    for (char& c : path) if (c == '\\') c = '/';
    return path;
}

// The last lines of what the reader said, for a failure.
void ShowReaderTail(const std::string& said, std::ostream& out) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < said.size()) {
        size_t end = said.find('\n', start);
        if (end == std::string::npos) end = said.size();
        std::string line = said.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    size_t from = lines.size() > 3 ? lines.size() - 3 : 0;
    for (size_t i = from; i < lines.size(); ++i) out << "  " << lines[i] << "\n";
}

// The plain files the reader left in the work directory, by their path below
// it; anything else is refused.
bool CollectLanded(const std::string& work, const Limits& limits, std::map<std::string, std::string>& landed,
                   std::ostream& out) {
    bool clean = true;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec)) {
        fs::file_status st = it->symlink_status(ec);
        std::string relative = it->path().lexically_relative(work).string();
        if (fs::is_directory(st)) continue;
        if (!fs::is_regular_file(st)) {
            out << "  Refused: " << relative << " (not a regular file)\n";
            clean = false;
        } else if (it->file_size(ec) > limits.memberBytes) {
            out << "  Refused: " << relative << " (too large)\n";
            clean = false;
        } else {
            landed[relative] = it->path().string();
        }
    }
    return clean && !ec;
}

}  // namespace

Outcome Extract(Tool tool, const ExtractRequest& request, const Limits& limits, std::ostream& out) {
    Format format = FormatOf(tool);
    std::string archive = FindArchive(request.archive, format);
    if (archive.empty()) {
        out << "Archive not found: " << request.archive << "\n";
        return Outcome::SourceMissing;
    }
    const bool inProcess = ReadsInProcess(tool);
    std::string reader = inProcess ? "" : FindProgram({"7z", "7zz", "7za"});
    if (!inProcess && reader.empty()) {
        out << "Cannot read " << BaseName(archive) << ": 7-Zip (7z) is not installed\n";
        return Outcome::BadArchive;
    }
    out << "Searching: " << BaseName(archive) << "\n";

    ChildLimits childLimits{limits.memberBytes, 300};
    std::string said;
    std::vector<Member> members;
    bool listed = inProcess ? ListInProcess(archive, members, said)
                            : RunCaptured({reader, "l", "-slt", std::string("-t") + format.type, "--", archive}, said,
                                          childLimits) == 0 &&
                                  ParseListing(said, members);
    if (!listed) {
        out << "  Cannot read the archive\n";
        ShowReaderTail(said, out);
        return Outcome::BadArchive;
    }

    Selection chosen = Select(members, request.patterns, limits);
    for (const Refusal& r : chosen.refused) out << "  Refused: " << r.path << " (" << r.reason << ")\n";
    for (const std::string& p : chosen.unmatched) out << "  Not found: " << p << "\n";
    if (chosen.paths.empty()) {
        if (chosen.refused.empty()) out << "  No files found to extract\n";
        return chosen.refused.empty() ? Outcome::NothingFound : Outcome::Partial;
    }

    std::string target = request.destination.empty() ? "." : request.destination;
    std::string work;
    if (!MakeTargetDirectory(target) || (work = MakeWorkDirectory(target)).empty()) {
        out << "  Cannot write into " << target << "\n";
        return Outcome::WriteError;
    }
    bool extracted;
    if (inProcess) {
        extracted = ExtractInProcess(archive, chosen.paths, work, limits, said);
    } else {
        std::vector<std::string> command = {reader, "x", std::string("-t") + format.type, "-o" + work,
                                            "-y", "-bd", "-ssc", "-spd", "-r-", "--", archive};
        command.insert(command.end(), chosen.paths.begin(), chosen.paths.end());
        extracted = RunCaptured(command, said, childLimits) == 0;
    }
    Outcome outcome = chosen.refused.empty() ? Outcome::Ok : Outcome::Partial;
    std::map<std::string, std::string> landed;
    if (!extracted) {
        out << "  Extraction failed\n";
        ShowReaderTail(said, out);
        outcome = Outcome::BadArchive;
    } else if (!CollectLanded(work, limits, landed, out)) {
        outcome = Outcome::Partial;
    }

    // In the archive's order; nothing at all when the reader failed.
    for (const std::string& path : chosen.paths) {
        if (outcome == Outcome::BadArchive) break;
        auto found = landed.find(WithSlashes(path));
        if (found == landed.end()) {
            out << "  Not extracted: " << path << "\n";
            if (outcome == Outcome::Ok) outcome = Outcome::Partial;
            continue;
        }
        std::string shown = request.keepPaths ? found->first : std::string(BaseName(found->first));
        std::string place = target + "/" + shown;
        std::string parent = fs::path(shown).parent_path().string();
        std::string why = parent.empty() || MakeDirectoriesInside(target, parent) ? CannotReplace(place, request.overwrite)
                                                                                : "its directory cannot be made";
        // As on DOS, where names have one case, a member replaces the file
        // whose name differs only in case; else both would stand there.
        if (why.empty()) why = ReplaceOtherCase(target, shown, request.overwrite);
        if (!why.empty()) {
            out << "  Skipped: " << shown << " (" << why << ")\n";
            if (outcome == Outcome::Ok) outcome = Outcome::Partial;
            continue;
        }
        if (rename(found->second.c_str(), place.c_str()) != 0) {
            out << "  Cannot write " << shown << "\n";
            outcome = Outcome::WriteError;
            continue;
        }
        SettlePermissions(place);
        out << "  Extracting: " << shown << "\n";
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return outcome;
}

}  // namespace dostools

#include "extract.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "arj.h"
#include "child.h"
#include "in_process.h"
#include "landing.h"
#include "names.h"
#include "target.h"

namespace fs = std::filesystem;

namespace dostools {
namespace {

struct Format {
    const char* extension;   // added to an archive named without one, in either case
};

Format FormatOf(Tool tool) {
    switch (tool) {
        case Tool::Arj: return {".ARJ"};
        case Tool::Lha: return {".LZH"};
        default: return {".ZIP"};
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
        std::string lower = format.extension;
        for (char& c : lower) c = static_cast<char>(c | 0x20);
        for (const std::string& ext : {std::string(format.extension), lower})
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

// Members whose names arj would not take as plain names are refused.
void KeepWhatArjCanName(Selection& chosen) {
    std::erase_if(chosen.paths, [&](const std::string& path) {
        if (ArjCanName(path)) return false;
        chosen.refused.push_back({path, "a name arj cannot be asked for"});
        return true;
    });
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
    out << "Searching: " << BaseName(archive) << "\n";

    std::string said;
    std::vector<Member> members;
    std::vector<ArjMember> arjMembers;
    bool listed = inProcess ? ListInProcess(tool, archive, members, said) : ListArj(archive, arjMembers, said);
    for (const ArjMember& m : arjMembers) members.push_back(m.member);
    if (!listed) {
        out << "  Cannot read the archive\n";
        ShowReaderTail(said, out);
        return Outcome::BadArchive;
    }

    Selection chosen = Select(members, request.patterns, limits);
    if (!inProcess) KeepWhatArjCanName(chosen);
    for (const Refusal& r : chosen.refused) out << "  Refused: " << r.path << " (" << r.reason << ")\n";
    for (const std::string& p : chosen.unmatched) out << "  Not found: " << p << "\n";
    if (chosen.paths.empty()) {
        if (chosen.refused.empty()) out << "  No files found to extract\n";
        return chosen.refused.empty() ? Outcome::NothingFound : Outcome::Partial;
    }

    std::string target = request.destination.empty() ? "." : request.destination;
    if (!MakeTargetDirectory(target)) {
        out << "  Cannot write into " << target << "\n";
        return Outcome::WriteError;
    }
    // What landed, by its path in the archive ("/" between directories):
    // private files of the target for the members read in process, and the
    // plain files arj left in a private work directory for the others.
    std::map<std::string, std::string> landed;
    std::vector<Refusal> stopped;
    std::string work;
    bool extracted;
    if (inProcess) {
        extracted = ExtractInProcess(tool, archive, chosen.paths, target, limits, landed, stopped, said);
    } else {
        Landing landing(target, limits, landed, stopped);
        std::vector<std::string> forArj = chosen.paths;
        extracted = ExtractArjInProcess(archive, arjMembers, forArj, landing, said);
        if (extracted && !forArj.empty()) {
            const std::string reader = FindProgram({"arj"});
            if (reader.empty()) {
                said = "arj is not installed";
                extracted = false;
            } else if ((work = MakeWorkDirectory(target)).empty()) {
                for (const auto& [path, file] : landed) unlink(file.c_str());
                out << "  Cannot write into " << target << "\n";
                return Outcome::WriteError;
            } else {
                extracted = ExtractWithArj(reader, archive, forArj, work, {limits.memberBytes, 300}, said);
            }
        }
    }
    Outcome outcome = chosen.refused.empty() && stopped.empty() ? Outcome::Ok : Outcome::Partial;
    std::set<std::string> notWritten;
    for (const Refusal& r : stopped) {
        out << "  Stopped: " << r.path << " (" << r.reason << ")\n";
        notWritten.insert(r.path);
    }
    if (!extracted) {
        out << "  Extraction failed\n";
        ShowReaderTail(said, out);
        outcome = Outcome::BadArchive;
    } else if (!work.empty() && !CollectLanded(work, limits, landed, out)) {
        outcome = Outcome::Partial;
    }
    std::map<std::string, uint32_t> modes;
    for (const Member& m : members) modes.try_emplace(m.path, m.mode);

    // In the archive's order; nothing at all when the reader failed.
    for (const std::string& path : chosen.paths) {
        if (outcome == Outcome::BadArchive) break;
        if (notWritten.contains(path)) continue;
        auto found = landed.find(WithSlashes(path));
        if (found == landed.end()) {
            out << "  Not extracted: " << path << "\n";
            if (outcome == Outcome::Ok) outcome = Outcome::Partial;
            continue;
        }
        std::string shown = HostName(request.keepPaths ? found->first : std::string(BaseName(found->first)));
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
        landed.erase(found);
        SettlePermissions(place, modes[path]);
        out << "  Extracting: " << shown << "\n";
    }
    // What was not moved: the private files of the target, the work directory.
    for (const auto& [path, file] : landed)
        if (work.empty() || !file.starts_with(work + "/")) unlink(file.c_str());
    std::error_code ec;
    if (!work.empty()) fs::remove_all(work, ec);
    return outcome;
}

}  // namespace dostools

#include "command_line.h"

#include "names.h"

namespace dostools {
namespace {

bool EndsWithSeparator(const std::string& s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

std::string WithoutTrailingSeparators(std::string s) {
    while (s.size() > 1 && EndsWithSeparator(s)) s.pop_back();
    return s;
}

// A DOS path the caller could not turn into a host path (its directory is
// missing): taken as a host name it would make a file called "C:\TEMP\X".
bool IsUnmappedDosPath(const std::string& s) {
    return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The letters of a "-xyz" switch; each must be one the tool knows.
std::string TakeSwitch(Tool tool, const std::string& arg, ExtractRequest& request) {
    for (char raw : arg.substr(1)) {
        char c = Lower(raw);
        if (tool == Tool::Pkunzip && c == 'e') continue;
        if (tool == Tool::Pkunzip && c == 'd') request.keepPaths = true;
        else if (tool == Tool::Pkunzip && c == 'o') request.overwrite = true;
        else if (tool == Tool::Arj && c == 'y') request.overwrite = true;
        else if (tool == Tool::Lha && c == 'm') request.overwrite = true;
        else if (tool == Tool::Lha && c == 'c') continue;   // no time-stamp check: we never make one
        else return "Invalid switch: " + arg;
    }
    return "";
}

// A DOS switch ("/Y", "/-Y") rather than a host path, which always has a second "/".
bool IsDosSwitch(const std::string& arg) {
    return arg.size() >= 2 && arg.size() <= 3 && arg[0] == '/' && arg.find('/', 1) == std::string::npos;
}

}  // namespace

std::string ParseExtract(Tool tool, const std::vector<std::string>& args,
                         const std::function<bool(const std::string&)>& isDirectory, ExtractRequest& request) {
    request = {};
    std::vector<std::string> positional;
    for (const std::string& arg : args) {
        if (arg.size() > 1 && arg[0] == '-') {
            if (std::string error = TakeSwitch(tool, arg, request); !error.empty()) return error;
        } else if (!arg.empty()) {
            positional.push_back(arg);
        }
    }
    size_t next = 0;
    if (tool != Tool::Pkunzip) {
        if (positional.empty()) return "Command missing";
        std::string command = positional[next++];
        if (command == "x" || command == "X") request.keepPaths = true;
        else if (command != "e" && command != "E") return "Unsupported command: " + command;
    }
    if (next >= positional.size()) return "Archive name missing";
    request.archive = positional[next++];
    if (next < positional.size() && (EndsWithSeparator(positional[next]) || isDirectory(positional[next])))
        request.destination = WithoutTrailingSeparators(positional[next++]);
    for (const std::string* path : {&request.archive, &request.destination})
        if (IsUnmappedDosPath(*path)) return "Path not found: " + *path;
    for (; next < positional.size(); ++next) request.patterns.emplace_back(BaseName(positional[next]));
    if (!request.patterns.empty()) request.keepPaths = false;
    return "";
}

std::string ParseCopy(const std::vector<std::string>& args,
                      const std::function<bool(const std::string&)>& isDirectory, CopyRequest& request) {
    request = {};
    std::vector<std::string> positional;
    for (const std::string& arg : args) {
        if (IsDosSwitch(arg)) {
            std::string name;
            for (char c : arg.substr(1)) name += Lower(c);
            if (name == "y") request.overwrite = true;
            else if (name == "-y") request.overwrite = false;
            else if (name != "v") return "Invalid switch - " + arg;
        } else if (!arg.empty()) {
            positional.push_back(arg);
        }
    }
    if (positional.empty()) return "Required parameter missing";
    if (positional.size() > 2) return "Too many parameters - " + positional[2];
    for (const std::string& path : positional)
        if (IsUnmappedDosPath(path)) return "Path not found - " + path;
    request.source = positional[0];
    if (positional.size() == 2) {
        const std::string& dest = positional[1];
        request.destinationIsDirectory =
            EndsWithSeparator(dest) || HasWildcards(BaseName(request.source)) || isDirectory(dest);
        request.destination = WithoutTrailingSeparators(dest);
    }
    return "";
}

}  // namespace dostools

/*
 * Builds the DOS variables from C:\AUTOEXEC.BAT and answers lookups from one shared map.
 * LoadEnvironment empties the map and parses the file line by line into it, so %NAME% sees only
 * what earlier lines set; GetEnv starts that load on first use. Names are stored in upper case and
 * empty values are not stored, so an empty answer means not set.
 */
#include "dos/environment.h"

#include <cstdlib>
#include <sstream>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/names.h"
#include "dos/words.h"

namespace dos {
namespace {

struct EnvState {
    bool loaded = false;
    Environment vars;
};

EnvState& Env() {
    static EnvState state;
    return state;
}

// %NAME% as the variable's value, %% as one %, as a batch file expands them.
std::string Expand(std::string_view value, const Environment& vars) {
    // With PATH as C:\DOS, "%PATH%;C:\X" gives "C:\DOS;C:\X". An unset name gives nothing, a "%"
    // without a partner is copied with all that follows, and inserted values are not expanded
    // again.
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        size_t close = value.find('%', i + 1);
        if (close == std::string_view::npos) {
            out += value.substr(i);
            break;
        }
        if (close == i + 1) {
            out += '%';
        } else if (auto it = vars.find(DosUpper(value.substr(i + 1, close - i - 1))); it != vars.end()) {
            out += it->second;
        }
        i = close;
    }
    return out;
}

// The keyword at the start of a command line when it is word, followed by a
// blank, "=", ";" or the end; the rest after it.
bool Keyword(std::string_view line, std::string_view word, std::string_view& rest) {
    // word must be in upper case. The check on the next character keeps SETUP from being taken for
    // SET.
    if (line.size() < word.size() || DosUpper(line.substr(0, word.size())) != word) return false;
    rest = line.substr(word.size());
    return rest.empty() || IsBlank(rest[0]) || rest[0] == '=' || rest[0] == ';';
}

// An empty value removes the variable, as "SET NAME=" does.
void Assign(Environment& vars, std::string name, std::string value) {
    if (value.empty()) vars.erase(name);
    else vars[std::move(name)] = std::move(value);
}

}  // namespace

void ParseAutoexecLine(std::string_view raw, Environment& vars) {
    std::string_view line = Trim(raw);
    while (!line.empty() && line.front() == '@') line = Trim(line.substr(1));
    std::string_view rest;
    if (Keyword(line, "REM", rest) || line.starts_with("::")) return;
    if (Keyword(line, "PATH", rest)) {
        rest = Trim(rest);
        if (rest.starts_with("=")) rest = Trim(rest.substr(1));
        if (rest.empty()) return;   // PATH alone shows the path
        std::string value = DosUpper(Expand(rest, vars));
        // "PATH ;" clears the path. Unlike SET, PATH puts its value in upper case.
        Assign(vars, "PATH", value == ";" ? "" : value);
    } else if (Keyword(line, "SET", rest)) {
        rest = Trim(rest);
        // The first "=" splits the line: "SET A=B=C" gives A the value "B=C".
        size_t eq = rest.find('=');
        if (eq == std::string_view::npos || eq == 0) return;
        std::string name = DosUpper(Trim(rest.substr(0, eq)));
        Assign(vars, name, Expand(Trim(rest.substr(eq + 1)), vars));
    }
}

Environment ParseAutoexec(std::string_view text) {
    Environment vars;
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) ParseAutoexecLine(raw, vars);
    return vars;
}

void LoadEnvironment() {
    // A real AUTOEXEC.BAT holds a few kilobytes.
    constexpr uint64_t kMaxAutoexecBytes = 4u << 20;
    auto& env = Env();
    // Set even when the file cannot be opened, so that GetEnv does not try again on each call.
    env.loaded = true;
    env.vars.clear();
    TextFile autoexec;
    if (autoexec.Open("C:\\AUTOEXEC.BAT", kMaxAutoexecBytes) == kOk) {
        for (std::string line; autoexec.ReadLine(line);) ParseAutoexecLine(line, env.vars);
        autoexec.Close();
    }
    if (!env.vars.contains("COMSPEC")) {
        const char* shell = std::getenv("SHELL");
        // Without an absolute SHELL, /bin/sh is tried; when no drive holds the shell, COMSPEC
        // stays unset.
        std::string comspec = DosPathOfHost(shell && *shell == '/' ? shell : "/bin/sh");
        if (!comspec.empty()) env.vars["COMSPEC"] = comspec;
    }
}

std::string GetEnv(std::string_view name) {
    if (!Env().loaded) LoadEnvironment();
    auto it = Env().vars.find(DosUpper(name));
    return it == Env().vars.end() ? "" : it->second;
}

}  // namespace dos

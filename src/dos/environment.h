#pragma once
// The DOS environment: PATH, COMSPEC and the SET variables of C:\AUTOEXEC.BAT,
// read as a DOS machine reads them at boot.
#include <map>
#include <string>
#include <string_view>

namespace dos {

using Environment = std::map<std::string, std::string>;   // upper-case names

// The variables an AUTOEXEC.BAT sets: "PATH x", "PATH=x", "SET NAME=VALUE"
// (keywords in any case, %NAME% expanded, "@" and REM lines ignored).
Environment ParseAutoexec(std::string_view text);
// One line of it, on the variables set by the lines before.
void ParseAutoexecLine(std::string_view line, Environment& vars);

// Reads C:\AUTOEXEC.BAT again, line by line and no further than a size no
// real one reaches; COMSPEC defaults to the DOS path of the host's shell when
// a drive holds it. Done on first use of GetEnv.
void LoadEnvironment();
std::string GetEnv(std::string_view name);   // "" when not set

}  // namespace dos

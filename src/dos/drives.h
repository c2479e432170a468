#pragma once
// The machine file and the drive map: which host directory each drive letter
// is, the current drive and each drive's current directory, and the
// resolution of DOS paths to host paths (and back) through the alias tables.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct DriveConfig {
    char letter = 'C';
    std::string root;            // host directory
    std::string label;           // label=NAME, upper case, at most 11 characters
    bool autoLabel = false;      // label=auto: the ISO 9660 volume identifier
    bool readOnly = false;
};

enum class VideoChoice { Auto, Colour, Mono };

struct MachineSettings {
    std::vector<DriveConfig> drives;
    std::string printerCommand;  // "LPT1: |lpr -P office" gives "lpr -P office"
    std::string printerFile;     // "LPT1: ~/printer.txt" gives the host path
    VideoChoice video = VideoChoice::Auto;
    bool beep = true;            // "BEEP: off" silences the speaker
};

// Reads the text of a machine file; "~" is home, other relative paths are
// taken from baseDir (the machine file's directory).
MachineSettings ParseMachineFile(std::string_view text, std::string_view home, std::string_view baseDir);

std::string MachineFilePath();   // $KORVANE_CONF, else the XDG configuration place
// Installs the machine file (or the default map: C: under ~/.local/share,
// created, and Z: as /) and starts at the drive holding the host's working
// directory. Done on first use of any drive service; callable again.
void LoadMachine();
// For tests: a machine file's text, or a drive map, installed directly.
void LoadMachineFile(std::string_view text);
void SetDriveMap(std::vector<DriveConfig> drives);
const MachineSettings& MachineConfig();

// The volume label of a drive as a directory search shows it ("" for none).
std::string DriveLabel(char letter);

// A DOS path resolved on the host.
struct Resolved {
    char drive = 0;
    std::string root;                    // host directory of the drive
    std::vector<std::string> dosParts;   // the names below the root, as DOS shows them
    std::string host;                    // host path of the whole path
    std::string hostParent;              // host directory that holds the last part
    bool exists = false;                 // the last part exists on the host
};

// 0, or 15 (no such drive), 21 (drive directory missing), 3 (a directory on
// the way missing or the last name not a possible DOS name).
[[nodiscard]] int Resolve(std::string_view dosPath, Resolved& out);
bool DriveReadOnly(char letter);
std::string DosPathOf(const Resolved& r);        // "C:\KORVANE\KORVANE.DAT"

// Host paths of DOS paths and back, for the DOS layer's own use (child
// programs, the shell); "" when outside every drive or unresolvable.
std::string HostPath(std::string_view dosPath);
std::string DosPathOfHost(std::string_view hostPath);

}  // namespace dos

/*
 * Keeps one process-wide drive map and translates paths through it in both directions. Settings
 * come from the machine file, a given text or a ready list, and all three end in Install, which
 * replaces the whole state and picks the starting drive and directory. The drive services reach
 * that state through State, which loads the machine file on first use. Resolve walks a DOS path
 * down from a drive root, one name at a time, through directory tables; MapHost goes the other
 * way, from the deepest root that holds the host path.
 */
#include "dos/drives.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "dos/codepage.h"
#include "dos/files.h"
#include "dos/files_host.h"
#include "dos/host_fs.h"
#include "dos/names.h"
#include "dos/volume_label.h"
#include "dos/words.h"

namespace dos {
namespace {

struct DriveState {
    DriveConfig config;              // root with its links resolved
    std::string givenRoot;           // root as the machine file names it
    std::vector<std::string> cwd;   // DOS names below the root
};

struct MachineState {
    bool loaded = false;
    MachineSettings settings;
    std::array<std::optional<DriveState>, 26> drives;
    char current = 'C';
};

// The state without the load on first use. Install goes through here, so a map set by SetDriveMap
// before any other service is called does not read the machine file first.
MachineState& Raw() {
    static MachineState state;
    return state;
}

MachineState& State() {
    auto& state = Raw();
    if (!state.loaded) {
        state.loaded = true;   // before loading: LoadMachine uses the drive services
        LoadMachine();
    }
    return state;
}

// nullptr for anything but a letter, and for a letter with no drive. The pointer leads into the
// shared state, so the next Install makes it stale.
DriveState* Drive(char letter) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (letter < 'A' || letter > 'Z') return nullptr;
    auto& slot = State().drives[letter - 'A'];
    return slot ? &*slot : nullptr;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only "~" alone or "~/" stands for home: with base directory /b, "~x/y" becomes /b/~x/y. Trailing
// slashes go, but "/" itself stays.
std::string HostFilePath(std::string_view word, std::string_view home, std::string_view baseDir) {
    std::string path(word);
    if (path == "~" || path.starts_with("~/")) path = std::string(home) + path.substr(1);
    else if (!path.starts_with("/") && !baseDir.empty()) path = std::string(baseDir) + "/" + path;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string HomeDirectory() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
    return "/";
}

std::string HostCwd() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? buf : "";
}

// Works on the text alone: links are not followed, and a/../b becomes b whatever a is. The
// trailing slash must go because JoinHost adds its own.
std::string Normal(const std::string& path) {
    std::string p = std::filesystem::path(path).lexically_normal().string();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string JoinHost(const std::string& dir, std::string_view name) {
    return dir == "/" ? "/" + std::string(name) : dir + "/" + std::string(name);
}

bool IsHostDir(const std::string& path) {
    struct stat st{};
    return HostStat(path, st) == 0 && S_ISDIR(st.st_mode);
}

// Applies rest to the starting parts: "..\B\.\C" on X, A gives X, B, C. Empty names from doubled
// or trailing separators are skipped, and ".." at the root stays at the root.
std::vector<std::string> SplitDosParts(std::string_view rest, std::vector<std::string> parts) {
    size_t i = 0;
    while (i <= rest.size()) {
        size_t end = rest.find_first_of("\\/", i);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view part = rest.substr(i, end - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        i = end + 1;
    }
    return parts;
}

// Falls back to C:, or to the first mapped letter when there is no C:, at its root. When the
// host's working directory lies on a drive, that drive and directory replace the fallback.
void StartAtHostCwd(MachineState& s) {
    s.current = 'C';
    if (!s.drives['C' - 'A'])
        for (int i = 0; i < 26; ++i)
            if (s.drives[i]) { s.current = static_cast<char>('A' + i); break; }
    std::string dos = DosPathOfHost(HostCwd());
    if (dos.size() >= 2 && Drive(dos[0])) {
        s.current = dos[0];
        Drive(dos[0])->cwd = SplitDosParts(dos.substr(2), {});
    }
}

void Install(MachineSettings settings) {
    auto& s = Raw();
    // Must be set before StartAtHostCwd, which reaches the state through State and would otherwise
    // start a load in the middle of this one.
    s.loaded = true;
    s.settings = std::move(settings);
    s.drives = {};
    ForgetImages();
    for (auto& d : s.settings.drives) {
        d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(d.letter)));
        if (d.letter < 'A' || d.letter > 'Z') continue;
        d.label = DosUpper(d.label).substr(0, 11);
        // Both forms of the root are kept, so that MapHost can match a host path written through a
        // link as well as one with its links resolved.
        std::string given = Normal(d.root);
        d.root = RealOr(given);
        // A CD image as the drive: read from the image itself, never written.
        struct stat st{};
        if (stat(d.root.c_str(), &st) == 0 && S_ISREG(st.st_mode) && MountImage(d.root)) d.readOnly = true;
        // When a list names a letter twice, the later entry takes the slot.
        s.drives[d.letter - 'A'] = DriveState{d, given, {}};
    }
    StartAtHostCwd(s);
}

std::vector<DriveConfig> DefaultDrives(const std::string& home) {
    std::string c = home + "/.local/share/korvane/C";
    std::error_code ec;
    // A failure is not reported here; Resolve answers kErrNotReady when the directory is missing.
    std::filesystem::create_directories(c, ec);
    return {DriveConfig{'C', c}, DriveConfig{'Z', "/"}};
}

}  // namespace

namespace {

void ParseMachineLine(MachineSettings& m, std::string line, std::string_view home, std::string_view baseDir) {
    // A "#" starts a comment anywhere in the line, so no value can contain one.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::string trimmed(Trim(line));
    size_t colon = trimmed.find(':');
    if (colon == std::string::npos) return;
    std::string key = Lower(trimmed.substr(0, colon));
    std::string value(Trim(std::string_view(trimmed).substr(colon + 1)));
    // A single letter is a drive: "D: /srv/d readonly label=DATA" has the root as its first word
    // and the options after it. Unknown options are ignored.
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
        auto words = Words(value);
        if (words.empty()) return;
        DriveConfig d;
        d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        d.root = HostFilePath(words[0], home, baseDir);
        for (size_t i = 1; i < words.size(); ++i) {
            std::string option = Lower(words[i]);
            if (option == "readonly") d.readOnly = true;
            else if (option == "label=auto") d.autoLabel = true;
            else if (option.starts_with("label=")) d.label = LabelText(words[i].substr(6));
        }
        // The last line for a letter wins, with none of the earlier line's options carried over.
        std::erase_if(m.drives, [&](const DriveConfig& o) { return o.letter == d.letter; });
        m.drives.push_back(std::move(d));
    } else if (key == "lpt1") {
        // Each LPT1 line starts afresh, so at most one of command and file is set, and an empty
        // value leaves neither.
        m.printerCommand.clear();
        m.printerFile.clear();
        if (value.starts_with("|")) m.printerCommand = Trim(std::string_view(value).substr(1));
        else if (!value.empty()) m.printerFile = HostFilePath(Words(value).front(), home, baseDir);
    } else if (key == "video") {
        std::string v = Lower(value);
        if (v == "mono" || v == "monochrome") m.video = VideoChoice::Mono;
        else if (v == "colour" || v == "color") m.video = VideoChoice::Colour;
    } else if (key == "beep") {
        m.beep = Lower(value) != "off";
    }
}

}  // namespace

MachineSettings ParseMachineFile(std::string_view text, std::string_view home, std::string_view baseDir) {
    MachineSettings m;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) ParseMachineLine(m, std::move(line), home, baseDir);
    return m;
}

std::string MachineFilePath() {
    if (const char* conf = std::getenv("KORVANE_CONF"); conf && *conf) return conf;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/korvane/korvane.conf";
    return HomeDirectory() + "/.config/korvane/korvane.conf";
}

void LoadMachine() {
    std::string home = HomeDirectory();
    std::string path = MachineFilePath();
    // A few lines of text: what lies past the first megabyte, or past a
    // line's first 8 KB, is not read at all (a sparse file, a device).
    constexpr uint64_t kMaxMachineFileBytes = 1u << 20;
    constexpr size_t kMaxMachineLine = 8192;
    MachineSettings settings;
    TextFile in;
    if (in.OpenHost(path, kMaxMachineFileBytes, kMaxMachineLine) == kOk) {
        // Relative roots are taken from the machine file's own directory, so they do not change
        // with the directory the program was started in.
        std::string baseDir = std::filesystem::path(path).parent_path().string();
        std::string line;
        while (in.ReadLine(line)) ParseMachineLine(settings, line, home, baseDir);
        in.Close();
    }
    // A file that sets only the printer, video or beep still gets the default drives, and keeps
    // those settings. LoadMachineFile adds no such defaults.
    if (settings.drives.empty()) settings.drives = DefaultDrives(home);
    Install(std::move(settings));
}

void LoadMachineFile(std::string_view text) {
    Install(ParseMachineFile(text, HomeDirectory(), HostCwd()));
}

void SetDriveMap(std::vector<DriveConfig> drives) {
    MachineSettings settings;
    settings.drives = std::move(drives);
    Install(std::move(settings));
}

const MachineSettings& MachineConfig() { return State().settings; }

std::string DriveLabel(char letter) {
    DriveState* d = Drive(letter);
    if (!d) return "";
    std::string label = d->config.label;
    // An image's own identifier fills in for a missing label or answers label=auto; a label given
    // by name otherwise stands.
    if (const std::string id = ImageVolumeId(d->config.root); !id.empty() && (label.empty() || d->config.autoLabel))
        label = LabelText(id);
    else if (d->config.autoLabel)
        label = AutoLabel(d->config.root);
    // Shown like an 8.3 file name: BACKUPDISK1 becomes BACKUPDI.SK1.
    if (label.size() > 8) label.insert(8, ".");
    return label;
}

bool DriveReadOnly(char letter) {
    DriveState* d = Drive(letter);
    return d && d->config.readOnly;
}

// Succeeds with exists false when only the last name is missing, so that callers can create it; a
// gap earlier in the path is an error. On an error after the drive was found, out may hold the
// part walked so far.
int Resolve(std::string_view path, Resolved& out) {
    auto& s = State();
    char letter = s.current;
    std::string_view rest = path;
    if (path.size() >= 2 && path[1] == ':') {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        rest = path.substr(2);
    }
    DriveState* d = Drive(letter);
    if (!d) return kErrInvalidDrive;
    // A drive letter alone does not make a path absolute: with C: in \A, "C:B" means C:\A\B and
    // "C:\B" means C:\B.
    bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    auto parts = SplitDosParts(rest, absolute ? std::vector<std::string>{} : d->cwd);

    out = Resolved{};
    out.drive = letter;
    out.root = d->config.root;
    out.host = d->config.root;
    // For a path that names the root itself, the loop does not run and the parent stays the root.
    out.hostParent = out.host;
    if (!IsHostDir(out.host)) return kErrNotReady;
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        const std::string& part = parts[i];
        out.hostParent = out.host;
        // The name as given, else cut to 8.3 as DOS cuts it; on a miss the
        // directory is read again, in case it changed within a clock tick.
        std::shared_ptr<const DirTable> table;
        // The table is held outside the lambda so that it stays alive while the returned pair is
        // still in use.
        auto lookUp = [&](bool fresh) -> const NamePair* {
            table = ReadDirTable(out.host, fresh);
            if (!table) return nullptr;
            if (const NamePair* p = table->Find(part)) return p;
            std::string cut = NewDosName(part);
            return cut.empty() ? nullptr : table->Find(cut);
        };
        const NamePair* found = lookUp(false);
        if (!found) found = lookUp(true);
        if (!found) {
            // The missing name gets the form a new file would have, and host becomes the path
            // where it would be created.
            std::string name = NewDosName(part);
            if (!last || name.empty()) return kErrPathNotFound;
            out.dosParts.push_back(name);
            out.host = JoinHost(out.host, Cp437ToUtf8(name));
            out.exists = false;
            return kOk;
        }
        std::string next = JoinHost(out.host, found->host);
        if (!last && !IsHostDir(next)) return kErrPathNotFound;
        out.dosParts.push_back(found->dos);
        out.host = std::move(next);
    }
    struct stat st{};
    // The table only lists names; the entry may have gone since it was read, so the host is asked.
    out.exists = HostStat(out.host, st) == 0;
    return kOk;
}

std::string DosPathOf(const Resolved& r) {
    std::string path{r.drive, ':', '\\'};
    for (size_t i = 0; i < r.dosParts.size(); ++i) {
        if (i) path += '\\';
        path += r.dosParts[i];
    }
    return path;
}

std::string HostPath(std::string_view dosPath) {
    Resolved r;
    return Resolve(dosPath, r) == kOk ? r.host : "";
}

namespace {

// The DOS path of an absolute, normal host path below one of the drive roots,
// each name found in its directory's table; "" when a name is not there.
std::string MapHost(const std::string& host) {
    // The longest root wins: with Z: at / and C: at /srv/c, the path /srv/c/a belongs to C:. On
    // equal lengths the earlier letter keeps it.
    const DriveState* best = nullptr;
    const std::string* bestRoot = nullptr;
    for (const auto& d : State().drives) {
        if (!d) continue;
        for (const std::string* root : {&d->config.root, &d->givenRoot})
            if (IsInside(host, *root) && (!bestRoot || root->size() > bestRoot->size())) {
                best = &*d;
                bestRoot = root;
            }
    }
    if (!best) return "";
    std::string dir = *bestRoot;
    // Drops the root and the slash after it, or just the one slash when the root is "/". The min
    // covers a host path equal to the root, where size plus one would lie past the end and substr
    // would throw.
    std::string rest = host.substr(dir == "/" ? 1 : std::min(host.size(), dir.size() + 1));
    std::string dos{best->config.letter, ':', '\\'};
    bool first = true;
    for (size_t i = 0; i < rest.size();) {
        size_t end = rest.find('/', i);
        if (end == std::string::npos) end = rest.size();
        std::string name = rest.substr(i, end - i);
        auto table = ReadDirTable(dir);
        const NamePair* found = table ? table->FindHost(name) : nullptr;
        // A miss may come from a stale table, so the directory is read afresh once before giving
        // up.
        if (!found && (table = ReadDirTable(dir, true))) found = table->FindHost(name);
        if (!found) return "";
        if (!first) dos += '\\';
        dos += found->dos;
        first = false;
        dir = JoinHost(dir, name);
        i = end + 1;
    }
    return dos;
}

}  // namespace

// Tries the path as written first, so that names reached through a link inside a drive are kept,
// and the link-free form only when that fails.
std::string DosPathOfHost(std::string_view hostPath) {
    std::string host(hostPath);
    if (!host.starts_with("/")) host = JoinHost(HostCwd(), host);
    host = Normal(host);
    std::string dos = MapHost(host);
    if (dos.empty()) {
        std::string real = RealOr(host);
        if (real != host) dos = MapHost(real);
    }
    return dos;
}

// The drive and directory services of files.h that concern the map.

char CurrentDrive() { return State().current; }

int SetCurrentDrive(char letter) {
    if (!Drive(letter)) return kErrInvalidDrive;
    State().current = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return kOk;
}

bool DriveExists(char letter) { return Drive(letter) != nullptr; }

// 0 means the current drive. The answer comes from the stored names without a look at the host, so
// it still stands after the directory is removed there.
std::string CurrentDirectory(char letter) {
    if (!letter) letter = State().current;
    DriveState* d = Drive(letter);
    if (!d) return "";
    Resolved r;
    r.drive = d->config.letter;
    r.dosParts = d->cwd;
    return DosPathOf(r);
}

int ChangeDirectory(std::string_view path) {
    Resolved r;
    if (int err = Resolve(path, r)) return err;
    if (!r.exists || !IsHostDir(r.host)) return kErrPathNotFound;
    // Sets only that drive's directory; the current drive stays as it is. The names stored are
    // those from the directory tables, not those typed.
    Drive(r.drive)->cwd = r.dosParts;
    return kOk;
}

std::string FullPath(std::string_view path) {
    Resolved r;
    return Resolve(path, r) == kOk ? DosPathOf(r) : "";
}

std::string ProgramPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    // readlink writes no terminating zero, so the length it returned bounds the path.
    return DosPathOfHost(std::string_view(buf, static_cast<size_t>(n)));
}

}  // namespace dos

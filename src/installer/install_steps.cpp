#include "installer/install_steps.h"

#include <vector>

#include "base/paths.h"
#include "dos/files.h"
#include "tui/text.h"

namespace installer {

namespace {

constexpr std::string_view kAutoexec = "AUTOEXEC.BAT";

// Opens, creates and copies; false at the first failure. The copy is left
// open in dest for the caller to delete when it is incomplete.
bool CopyOne(std::string_view name, const std::string& destPath, dos::File& dest,
             const std::function<void(std::string_view)>& showing) {
    dos::File source;
    if (source.Open(name, dos::OpenMode::Read) != dos::kOk) return false;
    uint8_t attr = 0;
    uint16_t date = 0, time = 0;
    if (dos::GetAttributes(name, attr) != dos::kOk || source.GetDateTime(date, time) != dos::kOk) return false;

    // A copy made read-only by an earlier installation is replaced like any other.
    uint8_t old = 0;
    if (dos::GetAttributes(destPath, old) == dos::kOk && (old & dos::kAttrReadOnly))
        (void)dos::SetAttributes(destPath, old & ~dos::kAttrReadOnly);   // else Create fails and says so
    if (dest.Create(destPath) != dos::kOk) return false;
    showing(name);

    std::vector<uint8_t> block(kCopyBlock);
    for (;;) {
        size_t got = 0;
        if (source.Read(block, got) != dos::kOk) return false;
        if (got == 0) break;
        if (dest.Write(std::span<const uint8_t>(block.data(), got)) != dos::kOk) return false;
    }
    if (dest.SetDateTime(date, time) != dos::kOk) return false;
    if (dest.Close() != dos::kOk) return false;
    return dos::SetAttributes(destPath, attr) == dos::kOk;
}

// The path's elements, the text between semicolons and after the last one.
std::vector<std::string_view> PathElements(std::string_view path) {
    std::vector<std::string_view> out;
    for (;;) {
        size_t semi = path.find(';');
        out.push_back(path.substr(0, semi));
        if (semi == std::string_view::npos) return out;
        path.remove_prefix(semi + 1);
    }
}

std::string InDirectory(std::string_view dir, std::string_view name) {
    return std::string(base::WithoutTrailingBackslashes(dir)) + "\\" + std::string(name);
}

std::string BackupName(std::string_view found) {
    size_t slash = found.rfind('\\');
    size_t dot = found.rfind('.');
    std::string_view stem = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
                                ? found.substr(0, dot)
                                : found;
    return std::string(stem) + ".BAK";
}

}  // namespace

std::string TargetPath(std::string_view driveAnswer) { return std::string(driveAnswer) + ":\\KORVANE"; }

std::optional<std::string> CopyFiles(std::string_view target, std::span<const std::string_view> names,
                                     const std::function<void(std::string_view)>& showing) {
    for (std::string_view name : names) {
        std::string destPath = InDirectory(target, name);
        dos::File dest;
        if (CopyOne(name, destPath, dest, showing)) continue;
        // A file cut short would pass for an installed one.
        if (dest.IsOpen()) {
            // The copy has failed already: whatever these say, the caller names the file.
            (void)dest.Close();
            (void)dos::DeleteFile(destPath);
        }
        return std::string(name);
    }
    return std::nullopt;
}

bool PathContains(std::string_view target, std::string_view path) {
    std::string wanted = tui::UpperFold(base::WithoutTrailingBackslashes(target));
    for (std::string_view element : PathElements(path))
        if (base::WithoutTrailingBackslashes(element) == wanted) return true;
    return false;
}

std::string ExtendPathLine(std::string_view line, std::string_view path, std::string_view target) {
    std::string out(line);
    if (tui::UpperFold(line) != "PATH " + std::string(path)) return out;
    if (line.ends_with(";")) return out + std::string(target) + ";";
    return out + ";" + std::string(target);
}

std::string AutoexecAtRoot(char drive) {
    std::string name = std::string(1, drive) + ":\\" + std::string(kAutoexec);
    return base::FileExists(name) ? dos::FullPath(name) : std::string();
}

std::string FindAutoexec(std::string_view path, char drive) {
    if (base::FileExists(kAutoexec)) return dos::FullPath(kAutoexec);
    for (std::string_view element : PathElements(path)) {
        if (element.empty()) continue;
        std::string name = InDirectory(element, kAutoexec);
        if (base::FileExists(name)) return dos::FullPath(name);
    }
    return AutoexecAtRoot(drive);
}

bool RewriteAutoexec(std::string_view found, std::string_view path, std::string_view target) {
    std::string backup = BackupName(found);
    if (base::FileExists(backup) && dos::DeleteFile(backup) != dos::kOk) return false;
    if (dos::RenameFile(found, backup) != dos::kOk) return false;

    dos::TextFile old;
    if (old.Open(backup) != dos::kOk) return false;
    dos::File fresh;
    if (fresh.Create(found) != dos::kOk) return false;
    bool written = true;
    std::string line;
    while (written && old.ReadLine(line)) {
        std::string out = ExtendPathLine(line, path, target) + "\r\n";
        written = fresh.Write(std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size())) == dos::kOk;
    }
    old.Close();
    return fresh.Close() == dos::kOk && written;
}

}  // namespace installer

// KORVEXP: exports a KORVANE catalogue as a CSV table or an HTML page.
//   KORVEXP.EXE [--csv|--html] [--disk N] [--out FILE] [PROGRAMDIR]
// The program directory is mapped read-only as the drive C: of the DOS
// layer, so the catalogue is read by the same readers as KORVANE's and can
// lie on a CD-ROM or any read-only place.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "command_line.h"
#include "dos/drives.h"
#include "export.h"
#include "writers.h"

namespace {

using korvexp::ExitCode;

void Say(const std::string& text) { std::fprintf(stderr, "KORVEXP : %s\n", text.c_str()); }

// Progress on standard error, at most five times a second, when it is a terminal.
class Progress {
public:
    Progress() : shown_(isatty(STDERR_FILENO) == 1) {}
    void Update(uint64_t files, int disk, int disks) {
        if (!shown_) return;
        auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(200)) return;
        last_ = now;
        std::fprintf(stderr, "\rKORVEXP : disque %d sur %d, %llu fichiers exportés", disk, disks,
                     static_cast<unsigned long long>(files));
        written_ = true;
    }
    // Clears the progress line before a message or at the end.
    void Clear() {
        if (written_) std::fputs("\r\033[K", stderr);
        written_ = false;
    }

private:
    bool shown_;
    bool written_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// Where the export goes: standard output, or a temporary file beside the
// named one, renamed over it once the export is whole, so that a failed run
// leaves the old file. A target that is no plain file (a device, a pipe) is
// written directly.
class Destination {
public:
    bool Open(const std::string& out) {
        if (out.empty()) {
            file_ = stdout;
            return true;
        }
        std::error_code ec;
        const auto status = std::filesystem::status(out, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            file_ = std::fopen(out.c_str(), "wb");
            return file_ != nullptr;
        }
        target_ = out;
        temporary_ = out + ".korvexp-XXXXXX";
        int fd = mkstemp(temporary_.data());
        if (fd < 0) return false;
        // The mode a file made by the user's programs would have, or the old file's.
        struct stat old{};
        const mode_t umaskNow = umask(0);
        umask(umaskNow);
        fchmod(fd, stat(out.c_str(), &old) == 0 ? old.st_mode & 07777 : 0666 & ~umaskNow);
        file_ = fdopen(fd, "wb");
        return file_ != nullptr;
    }
    std::FILE* File() const { return file_; }
    // Closes; the temporary file takes the name when `keep`, else goes.
    bool Finish(bool keep) {
        bool ok = file_ == stdout ? std::fflush(file_) == 0 : std::fclose(file_) == 0;
        file_ = nullptr;
        if (temporary_.empty()) return ok;
        if (ok && keep) {
            std::error_code ec;
            std::filesystem::rename(temporary_, target_, ec);
            if (!ec) return true;
        }
        std::remove(temporary_.c_str());
        return false;
    }

private:
    std::FILE* file_ = nullptr;
    std::string target_, temporary_;
};

// Whether the output would replace KORVANE.IDX or land in a disk folder of
// the program directory: the export must leave the catalogue as it found it.
bool InCatalogue(const std::string& out, const std::filesystem::path& programDir) {
    std::error_code ec;
    const auto target = std::filesystem::weakly_canonical(out, ec);
    const auto dir = std::filesystem::weakly_canonical(programDir, ec);
    if (ec) return false;
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    if (target.parent_path() == dir) return upper(target.filename().string()) == "KORVANE.IDX";
    return target.parent_path().parent_path() == dir && upper(target.parent_path().filename().string()).starts_with("ID_");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    korvexp::Options options;
    std::string error;
    if (!korvexp::ParseCommandLine(args, options, error)) {
        Say(error);
        std::fputs("KORVEXP --help affiche l'aide.\n", stderr);
        return korvexp::kExitUsage;
    }
    if (options.help) {
        std::fwrite(korvexp::kUsage.data(), 1, korvexp::kUsage.size(), stdout);
        return korvexp::kExitDone;
    }

    std::error_code ec;
    const std::filesystem::path programDir = std::filesystem::absolute(options.programDir, ec);
    if (ec || !std::filesystem::is_directory(programDir, ec)) {
        Say("répertoire introuvable : " + options.programDir);
        return korvexp::kExitFailed;
    }
    dos::SetDriveMap({dos::DriveConfig{.letter = 'C', .root = programDir.string(), .readOnly = true}});

    if (!options.out.empty() && InCatalogue(options.out, programDir)) {
        Say("le fichier de sortie remplacerait un fichier du catalogue : " + options.out);
        return korvexp::kExitUsage;
    }
    Destination destination;
    if (!destination.Open(options.out)) {
        Say("écriture impossible : " + options.out);
        return korvexp::kExitFailed;
    }
    korvexp::Output output(destination.File());
    auto writer = korvexp::MakeWriter(options.format, output);
    Progress progress;
    korvexp::ExportReport report{
        .problem =
            [&](const std::string& text) {
                progress.Clear();
                Say(text);
            },
        .progress = [&](uint64_t files, int disk, int disks) { progress.Update(files, disk, disks); },
    };
    ExitCode result = korvexp::ExportCatalogue("C:\\", options.disk, *writer, report);
    progress.Clear();
    const bool written = output.Flush() && destination.Finish(result != korvexp::kExitFailed);
    if (!written && result != korvexp::kExitFailed) {
        Say("écriture impossible : " + (options.out.empty() ? std::string("sortie standard") : options.out));
        return korvexp::kExitFailed;
    }
    return result;
}

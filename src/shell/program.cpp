/*
 * Carries the program from start-up to its single exit. RunProgram converts the arguments and sets
 * up the terminal; RunSession then starts up, runs an unattended creation if one was asked for,
 * shows the menu and calls ExitProgram, whose exception brings the exit code back. StartUp has to
 * come first, because it resets the shared run state and records the attribute and directory that
 * the exit restores. The data file names are filled in only for an installed program and stay
 * empty otherwise.
 */
#include "shell/program.h"


#include "base/paths.h"
#include "base/run_state.h"
#include "catalogue/folders.h"
#include "creation/create_disk.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "dos/terminal.h"
#include "external/dos_shell.h"
#include "settings/settings.h"
#include "shell/about.h"
#include "shell/desktop.h"
#include "shell/main_menu.h"
#include "translation/dictionary.h"
#include "tui/dos_services.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/text.h"

namespace shell {

namespace {

using namespace dos::literals;

// The shell's own part of the run; the directories and the start attribute
// that the DOS shell shares are base::Run().
struct DataFiles {
    bool installed = true;
    std::string catalogueFile, settingsFile, mainDictionary, personalDictionary;
};

// Built on the first call and shared by the accessors below; StartUp assigns a fresh value, so a
// second session in one process does not inherit the names of the first.
DataFiles& Files() {
    static DataFiles files;
    return files;
}

void CreateDiskFromCommandLine(const CommandLineCreation& item, std::string_view label, std::string_view date) {
    creation::NewDisk disk;
    disk.programDir = base::ProgramDir();
    disk.startPath = base::StripTrailingBackslash(dos::FullPath(item.directory));
    disk.title = item.title;
    disk.label = label;
    disk.date = date;
    disk.listFile = dos::FullPath(item.listFile);
    creation::CreateDisk(disk);
}

void RunCommandLineCreation(const std::vector<std::string>& args) {
    std::optional<CommandLineCreation> item = ParseCommandLine(args);
    if (!item) return;
    settings::Settings& s = settings::Current();
    // The margins are not part of the NewDisk filled above; they go into the current settings and
    // stay there after the creation.
    s.importMarginColumn = item->marginColumn;
    s.importMarginRow = item->marginRow;
    if (!base::DirectoryExists(item->directory) || !base::FileExists(item->listFile)) return;
    // The label of the drive that holds the directory, also when it is given relative.
    std::string label = base::VolumeLabel(dos::FullPath(item->directory));
    CreateDiskFromCommandLine(*item, label, tui::TodayString());
    // RunMainMenu draws only the status line and the buttons, so the frame has to be back before
    // it starts.
    DrawDesktop();
}

void LocateDataFiles(std::string_view programPath) {
    base::RunState& run = base::Run();
    DataFiles& files = Files();
    run.programDir = ProgramDirOf(programPath);
    // Must be read before ChangeDir below, or the exit would return to the program's directory
    // instead of the user's.
    run.startDir = base::CurrentDir();
    files.installed = IsInstallDir(run.programDir, base::CurrentDrive());
    if (files.installed) {
        files.catalogueFile = catalogue::DiskIndexPath(run.programDir);
        files.settingsFile = base::JoinPath(run.programDir, "KORVANE.DAT");
        files.mainDictionary = base::JoinPath(run.programDir, "KORV.DIC");
        files.personalDictionary = base::JoinPath(run.programDir, "PERSO.DIC");
        base::ChangeDir(run.programDir);
        settings::LoadSettings(files.settingsFile);
    }
    // Follows the load, so that a tone from the settings file is the one used.
    tui::SetBeepTone(settings::Current().beepTone);
    translation::SetDictionaryFiles(files.mainDictionary, files.personalDictionary);
    settings::TakeAsStored();
    tui::Help().topic = 0;
    tui::InstallHelpKey();
}

void StartUp(std::string_view programPath) {
    base::Run() = base::RunState{};
    Files() = DataFiles{};
    dos::LoadEnvironment();
    // Taken after the reset above, which would wipe it, and before DrawDesktop changes the
    // colours; ExitProgram clears the screen with it.
    base::Run().startAttr = dos::TextAttr();
    tui::InstallBreakHandlers();
    tui::HideCursor();
    tui::SetPalette();
    DrawDesktop();
    dos::TextAttr(tui::Palette(tui::Role::PlainText3));
    tui::MouseInit();
    if (tui::Mouse().DriverFound) {
        tui::SetMousePos(80, 25);
        tui::ShowMouse();
    }
    LocateDataFiles(programPath);
}

}  // namespace

bool Installed() { return Files().installed; }
const std::string& CatalogueFile() { return Files().catalogueFile; }
const std::string& SettingsFile() { return Files().settingsFile; }
const std::string& MainDictionaryFile() { return Files().mainDictionary; }
const std::string& PersonalDictionaryFile() { return Files().personalDictionary; }

// Cuts after the last backslash, then strips it: C:\KORVANE\KORVANE.EXE gives C:\KORVANE. A path
// without a backslash gives an empty string, which IsInstallDir refuses.
std::string ProgramDirOf(std::string_view programPath) {
    size_t slash = programPath.rfind('\\');
    if (slash == std::string_view::npos) return {};
    return base::StripTrailingBackslash(programPath.substr(0, slash + 1));
}

// With current drive C only C:\KORVANE passes; lower case, a subdirectory or the same directory on
// another drive fails.
bool IsInstallDir(std::string_view programDir, char currentDrive) {
    return programDir == std::string(1, currentDrive) + ":\\KORVANE";
}

// The order is title, directory, list file, margin column, margin row. With any other number of
// items RunSession goes on to the menu without a creation.
std::optional<CommandLineCreation> ParseCommandLine(const std::vector<std::string>& args) {
    if (args.size() != 5) return std::nullopt;
    CommandLineCreation c;
    c.title = tui::UpperFold(args[0]);
    c.directory = tui::UpperFold(args[1]);
    c.listFile = tui::UpperFold(args[2]);
    c.marginColumn = tui::StrToByte(args[3]);
    c.marginRow = tui::StrToByte(args[4]);
    return c;
}

void ExitProgram() {
    const base::RunState& run = base::Run();
    tui::RemoveHelpKey();
    dos::FullScreenWindow();
    tui::HideMouse();
    tui::SuspendMouse();
    // Set before ClrScr, so that the cleared screen takes the user's own colours.
    dos::TextAttr(run.startAttr);
    dos::ClrScr();
    // Without an installation the settings file has no name, so nothing is written.
    if (Installed() && settings::Modified()) settings::SaveSettings(SettingsFile());
    if (translation::DictionaryOpen()) translation::CloseMainDictionary();
    const settings::Settings& s = settings::Current();
    base::ChangeDir(Installed() && s.changeDirOnExit ? s.destinationDir : run.startDir);
    ShowAbout(false);
    dos::FullScreenWindow();
    dos::GotoXY(1, 24);
    tui::UnderlineCursor();
    tui::RestoreBreakHandlers();
    // Unwinding runs the destructors of whatever screens are still open, since the browser can
    // also exit from deep inside its calls. Only RunSession catches this, so a call from outside
    // it would end in an uncaught exception.
    throw ProgramEnd{0};
}

// ExitProgram never returns, so the catch is where the exit code comes from, whether the menu
// ended or a nested screen asked to leave.
int RunSession(std::string_view programPath, const std::vector<std::string>& args) {
    try {
        StartUp(programPath);
        if (Installed()) {
            // A failed check skips only the unattended creation; the menu opens either way.
            if (external::CheckSetup()) RunCommandLineCreation(args);
            RunMainMenu();
        } else {
            tui::MessageBox(tui::BoxKind::Inform, 0, "Ce programme doit être installé. Utilisez INSTALLE"_cp);
        }
        ExitProgram();
    } catch (const ProgramEnd& end) {
        return end.code;
    }
}

int RunProgram(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name.
    for (int i = 1; i < argc; ++i) args.push_back(dos::Utf8ToCp437(argv[i]));
    return dos::RunOnTerminal("KORVANE : pas de terminal (/dev/tty) où s'afficher.",
                              [&] { return RunSession(dos::ProgramPath(), args); });
}

}  // namespace shell

#include "external/dos_shell.h"

#include <array>

#include "base/paths.h"
#include "base/run_state.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "dos/environment.h"
#include "dos/exec.h"
#include "settings/settings.h"
#include "tui/dos_services.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace external {

using namespace dos::literals;

bool CheckSetup() {
    const settings::Settings& s = settings::Current();
    bool result = true;
    const std::array<const std::string*, 4> tools = {&s.copierPath, &s.decompressorPath[0], &s.decompressorPath[1],
                                                     &s.decompressorPath[2]};
    for (const std::string* path : tools) {
        if (path->empty() || base::FileExists(*path)) continue;
        tui::MessageBox(tui::BoxKind::Inform, 0, "Le SETUP est incorrect. Contrôlez les répertoires"_cp);
        result = false;
        break;
    }
    if (!base::DirectoryExists(s.destinationDir) && !base::MakePath(s.destinationDir))
        tui::MessageBox(tui::BoxKind::Inform, 0, "Impossible de créer le répertoire de destination"_cp);
    return result;
}

void RunDosShell() {
    if (!tui::SaveScreen()) {
        tui::Beep();
        tui::FlushKeyboard();
        return;
    }
    tui::RemoveHelpKey();
    const dos::ConsoleState window = dos::Console();
    tui::HideMouse();
    tui::SuspendMouse();
    dos::FullScreenWindow();
    const uint8_t startAttr = base::StartAttr();
    dos::TextAttr(startAttr);
    dos::ClrScr();
    dos::TextAttr(static_cast<uint8_t>((startAttr & 0xF0) | 12));
    dos::WriteLn("Tapez EXIT pour retourner à KORVANE"_cp);
    dos::TextAttr(static_cast<uint8_t>((startAttr & 0xF0) | 15));
    dos::WriteLn("Libération mémoire. Occupation 5Ko !"_cp);
    base::ChangeDir(base::StartDir());
    tui::FlushKeyboard();
    dos::TextAttr(startAttr);
    tui::UnderlineCursor();
    // The break keys stay ignored here while the shell runs: the shell itself
    // gets the default handling when it starts, and a Ctrl-C typed at its
    // prompt must not end the catalogue manager waiting behind it.
    if (RunComspec()) {
        dos::WriteLn();
        dos::Write("Accés DOS impossible !"_cp);
        tui::FlushKeyboard();
        while (!tui::KeyWaiting()) {
        }
    }
    tui::HideCursor();
    base::SetStartDir(base::CurrentDir());
    // Checked from the program's directory, as at start-up, so that bare tool
    // names do not depend on where the user left the prompt.
    base::ChangeDir(base::ProgramDir());
    CheckSetup();
    tui::RestoreScreen();
    tui::ResumeMouse();
    tui::ShowMouse();
    dos::Window(window.left + 1, window.top + 1, window.right + 1, window.bottom + 1);
    dos::TextAttr(tui::Palette(tui::Role::PlainText3));
    tui::InstallHelpKey();
    tui::FlushKeyboard();
}

bool RunComspec() {
    std::string comspec = dos::GetEnv("COMSPEC");
    return comspec.empty() || RunProgramSwapped(comspec);
}

bool RunProgramSwapped(std::string_view program) {
    std::string endDirectory;
    int code = dos::RunShell(program, endDirectory);
    if (code == dos::kChildNotFound || code == dos::kChildNotStarted) return true;
    // Where the user left the prompt is the current directory now, as a shell
    // sharing the machine's directories would leave it.
    if (!endDirectory.empty()) base::ChangeDir(endDirectory);
    return false;
}

}  // namespace external

#include "browser/process_files.h"

#include <string>

#include "base/run_state.h"
#include "browser/browser.h"
#include "browser/print.h"
#include "browser/search_line.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "dos/exec.h"
#include "dos/files.h"
#include "settings/settings.h"
#include "base/paths.h"
#include "tui/dos_services.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace browser {

using namespace dos::literals;
using external::DestinationMode;
using external::Operation;
using tui::Role;

namespace {

constexpr int kWinX1 = 20, kWinY1 = 2, kWinX2 = 78, kWinY2 = 17;
constexpr size_t kDestinationMax = 128;

uint8_t P(Role role) { return tui::Palette(role); }


// The destination dialog; true with a destination to use.
bool AskDestination(BrowserState& s, Operation operation, std::string& destination) {
    const settings::Settings& set = settings::Current();
    tui::SetHelpContext(20, 2, 19, 4);
    DestinationMode mode = external::InitialDestinationMode(set);

    tui::OpenWindow(kWinX1, kWinY1, kWinX2, kWinY2,
                    {.frame = tui::FrameStyle::Single, .frameAttr = P(Role::Dialog10), .closeBox = true});
    tui::DrawFrame(40, 3, 56, 5, P(Role::Dialog10), 1);
    tui::WriteAt(42, 4, P(Role::DialogHeading22), operation == Operation::Decompress ? "DECOMPRESSION" : "    COPIE");
    tui::WriteAt(31, 7, P(Role::DefaultButton13), "Indiquez le répertoire de destination"_cp);
    DrawDialogButtons(LineMode::Destination, external::ModeCaption(mode));
    tui::DrawFrame(22, 8, 76, 10, P(Role::Dialog10), 2);
    if (s.markedCount > 0) {
        tui::DrawFrame(22, 11, 76, 13, P(Role::Dialog10), 2);
        const std::string line = "[" + tui::GroupThousands(s.markedCount) + "] fichier(s) : [" +
                                 tui::GroupThousands(static_cast<int32_t>(s.markedBytes)) + "] octets";
        const int lead = (55 - static_cast<int>(line.size())) / 2;
        tui::WriteHot(24, 12, P(Role::InfoText18), P(Role::InfoHot19),
                      std::string(static_cast<size_t>(std::max(lead, 0)), ' ') + line);
    }

    const std::string currentBase = external::SplitName(s.CurrentFile().name.View()).base;
    auto rule = [&](std::string_view text) {
        std::string corrected = external::DestinationRule(text, mode, {s.markedCount > 0, currentBase});
        DrawModeButton(external::ModeCaption(mode));
        return corrected;
    };
    destination = rule(set.destinationDir);
    SearchLineHooks hooks;
    hooks.switchDestinationMode = [&] { mode = mode == DestinationMode::Strict ? DestinationMode::Free : DestinationMode::Strict; };
    hooks.destinationRule = rule;
    hooks.modeCaption = [&] { return std::string(external::ModeCaption(mode)); };
    hooks.print = [&s] { PrintDescriptions(s); };
    tui::KeyCode result = tui::key::None;
    EditSearchLine(LineMode::Destination, 4, 7, static_cast<int>(kDestinationMax), 51, P(Role::EditedField9),
                   P(Role::FieldValue8), result, destination, hooks);
    tui::CloseWindow();
    return result == tui::key::Enter && !destination.empty();
}

// A box over the DOS screen, the mouse shown for the time of it.
template <typename Box>
bool WithMouse(Box box) {
    tui::ResumeMouse();
    tui::ShowMouse();
    const bool answer = box();
    tui::HideMouse();
    tui::SuspendMouse();
    return answer;
}

// Asks through a box whether to go on after a tool or a file could not be
// opened; false when the user abandons the run.
bool GoOnAfter(std::string_view text) {
    return WithMouse([&] { return tui::MessageBox(tui::BoxKind::Confirm, 0, text); });
}

// Processes one file; false when the user stops the run.
bool ProcessOne(const BrowserState& s, catalogue::FileRecord& file, Operation operation, std::string_view destination,
                external::Tool& tool) {
    const settings::Settings& set = settings::Current();
    const external::SplitFileName split = external::SplitName(file.name.View());
    tool = external::ChooseTool(set, operation, split.extension, tool);
    const std::string target = external::FileDestination(destination, split.base);
    const std::string tail = external::BuildCommandTail(tool.params, s.directory, file.name.View(), target);

    if (!base::FileExists(external::ToolFile(tool.path)))
        return GoOnAfter(std::string("Décompacteur ("_cp) + std::string(external::ToolName(tool.path)) +
                         ") inaccessible. ESC pour abandonner.");
    if (!base::FileExists(external::SourceFile(s.directory, file.name.View())))
        return GoOnAfter("Fichier (" + file.name.Str() + ") inaccessible. ESC pour abandonner.");

    // The tools write into the destination; it is made with its parents
    // first, and a destination that a link takes off its drive is refused.
    const std::string folder(base::WithoutTrailingBackslashes(target));
    if (!base::DirectoryExists(folder)) base::MakePath(folder);
    if (dos::LeavesItsDrive(folder)) return GoOnAfter("Impossible de créer le répertoire de destination"_cp);
    tui::RestoreBreakHandlers();
    const int code = dos::RunChild(tool.path, tail, [] { return WithMouse(tui::ConfirmChildStop); });
    tui::InstallBreakHandlers();
    if (code == dos::kChildStopped) return false;
    if (code == 0) file.operation = static_cast<uint8_t>(operation);

    if (tui::KeyWaitingNow() && tui::ConfirmAbort()) return false;
    if (set.pauseAfterDosRun) tui::WaitReturnOrClick();
    return true;
}

}  // namespace

void ProcessFiles(BrowserState& s, Operation operation) {
    if (!tui::SaveScreen()) {
        tui::Beep();
        return;
    }
    std::string destination;
    if (AskDestination(s, operation, destination)) {
        tui::RemoveHelpKey();
        const dos::ConsoleState window = dos::Console();
        tui::HideMouse();
        tui::SuspendMouse();
        dos::FullScreenWindow();
        dos::TextAttr(base::StartAttr());
        dos::ClrScr();

        external::Tool tool;
        if (s.markedCount > 0) {
            for (catalogue::FileRecord& file : s.files)
                if (file.mark && !ProcessOne(s, file, operation, destination, tool)) break;
        } else {
            ProcessOne(s, s.CurrentFile(), operation, destination, tool);
        }

        tui::RestoreScreen();
        RedrawPage();
        tui::ResumeMouse();
        tui::ShowMouse();
        dos::Window(window.left + 1, window.top + 1, window.right + 1, window.bottom + 1);
        dos::TextAttr(P(Role::PlainText3));
        tui::InstallHelpKey();
    }
    tui::FlushKeyboard();
}

}  // namespace browser

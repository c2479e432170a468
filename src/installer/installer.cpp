#include "installer/installer.h"

#include <optional>

#include "base/paths.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "dos/terminal.h"
#include "installer/install_steps.h"
#include "tui/dos_services.h"
#include "tui/edit_field.h"
#include "tui/event.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace installer {

namespace {

using namespace dos::literals;

// The fixed colours, background * 16 + foreground.
constexpr uint8_t kYellowOnRed = 78, kWhiteOnRed = 79, kWhiteOnBlue = 31, kGreyOnBlue = 23, kWhiteOnCyan = 63,
                  kBlackOnCyan = 48, kGreyOnCyan = 55, kLightRedOnBlue = 28, kWhiteOnBlack = 15;
constexpr uint8_t kBlue = 1;

// What the run keeps between its steps.
struct Run {
    uint8_t startAttr = dos::kStartTextAttr;
    int statusDepth = 0;   // the window depth of the status box, 0 when none is open
};

Run& State() {
    static Run run;
    return run;
}

[[noreturn]] void EndProgram() {
    tui::RestoreBreakHandlers();
    throw InstallEnd{0};
}

void CloseAllBoxes() {
    while (tui::WindowDepth() > 0) tui::CloseWindow();
    State().statusDepth = 0;
}

void CloseStatus() {
    Run& run = State();
    if (run.statusDepth == 0) return;
    while (tui::WindowDepth() >= run.statusDepth) tui::CloseWindow();
    run.statusDepth = 0;
}

// A one-line box centred at the bottom, in place of the status box on top.
void ShowStatus(std::string_view text) {
    if (State().statusDepth == tui::WindowDepth()) CloseStatus();
    int w = static_cast<int>(text.size()) + 3;
    int x = (80 - w) / 2;
    tui::OpenWindow(x, 22, x + w, 24, {.frame = tui::FrameStyle::Single, .frameAttr = kWhiteOnBlue});
    tui::WriteAt(x + 2, 23, kWhiteOnBlue, text);
    State().statusDepth = tui::WindowDepth();
}

[[noreturn]] void AbortInstall(AbortKind kind, std::string_view name = {}) {
    CloseAllBoxes();
    tui::UnderlineCursor();
    dos::FullScreenWindow();
    dos::TextAttr(State().startAttr);
    dos::ClrScr();
    dos::WriteLn(AbortMessage(kind, name));
    dos::WriteLn();
    dos::WriteLn("Installation interrompue...");
    dos::WriteLn();
    dos::WriteLn("S'il manque des fichiers, recopiez manuellement tous les fichiers.");
    EndProgram();
}

// The one-line field: text shown in firstAttr, the first key typed replacing
// it, then edited in editAttr. Enter keeps the text, Esc puts it back.
tui::KeyCode EditField(std::string& text, int col, int row, int width, uint8_t firstAttr, uint8_t editAttr) {
    const std::string given = text;
    tui::EditField field(col, row, width, width, firstAttr, editAttr, editAttr, text);
    for (;;) {
        field.ShowCursor();
        tui::Event k = tui::ReadKeyEvent();
        if (!k.Extended()) {
            switch (k.ch) {
            case tui::key::Enter: return tui::key::Enter;
            case tui::key::Esc:
                text = given;
                field.Draw();
                return tui::key::Esc;
            case tui::key::None:
            case tui::key::Tab: break;
            default: field.Type(static_cast<char>(k.ch)); break;
            }
            continue;
        }
        switch (k.scan) {
        case tui::key::Left: field.Left(); break;
        case tui::key::Right: field.Right(); break;
        case tui::key::Home: field.Home(); break;
        case tui::key::End: field.End(); break;
        case tui::key::Del: field.Delete(); break;
        default: break;   // function keys, Up, Down, PgUp, PgDn, Ins
        }
    }
}

void DrawYesNoButtons(int row, bool yes) {
    auto button = [&](int x1, std::string_view caption, bool selected) {
        uint8_t attr = selected ? kBlackOnCyan : kGreyOnCyan;
        tui::DrawFrame(x1, row + 1, x1 + 8, row + 3, attr, selected ? 2 : 1);
        tui::WriteAt(x1 + 1, row + 2, attr, caption);
    };
    button(29, "  OUI  ", yes);
    button(44, "  NON  ", !yes);
}

// OUI (true) or NON; Esc abandons the installation.
bool AskYesNo(int row) {
    tui::OpenWindow(24, row, 57, row + 4, {.frame = tui::FrameStyle::DoubleTop, .frameAttr = kBlackOnCyan});
    bool yes = true;
    for (;;) {
        DrawYesNoButtons(row, yes);
        tui::Event k = tui::ReadKeyEvent();
        if (k.Extended() && k.scan == tui::key::Left) yes = true;
        else if (k.Extended() && k.scan == tui::key::Right) yes = false;
        else if (k.ch == tui::key::Enter) break;
        else if (k.ch == tui::key::Esc) AbortInstall(AbortKind::Abandoned);
    }
    tui::CloseWindow();
    return yes;
}

// The drive letter of an answer edited from letter; Esc abandons.
char AskDrive(int row, std::string_view question, char letter) {
    int w = static_cast<int>(question.size()) + 3;
    int x = (80 - w) / 2;
    tui::WindowLook look{.frame = tui::FrameStyle::Double, .frameAttr = kYellowOnRed, .shadow = true};
    tui::OpenWindow(x, row, x + w, row + 2, look);
    tui::WriteAt(x + 2, row + 1, kYellowOnRed, question);
    tui::OpenWindow(x, row + 5, x + w, row + 7, look);
    std::string answer(1, letter);
    for (;;) {
        tui::UnderlineCursor();
        tui::KeyCode end = EditField(answer, x + 2, row + 6, w - 3, kWhiteOnBlack, kWhiteOnRed);
        tui::HideCursor();
        if (end == tui::key::Esc) AbortInstall(AbortKind::Abandoned);
        answer = tui::UpperFold(answer);
        if (!answer.empty()) break;
    }
    tui::CloseWindow();
    tui::CloseWindow();
    return answer[0];
}

bool AddToAutoexec(std::string_view target, std::string_view path) {
    std::string found = FindAutoexec(path, target[0]);
    char drive = target[0];
    while (found.empty()) {
        CloseStatus();
        drive = AskDrive(10, "Le fichier AUTOEXEC.BAT n'est pas trouvé. Indiquez son Unité."_cp, drive);
        found = AutoexecAtRoot(drive);
    }
    return RewriteAutoexec(found, path, target);
}

void DrawScreen(std::string_view path) {
    dos::TextBackground(kBlue);
    dos::ClrScr();
    tui::HideCursor();
    tui::OpenWindow(17, 2, 62, 4, {.frame = tui::FrameStyle::Double, .frameAttr = kYellowOnRed, .shadow = true});
    tui::WriteAt(20, 3, kWhiteOnRed, "INSTALLATION - KORVANE - Version diffusée"_cp);
    ShowStatus("Validez ou appuyez sur la touche ESC pour abanbonner");
    tui::OpenWindow(2, 8, 79, 20, {.frame = tui::FrameStyle::Single, .frameAttr = kWhiteOnCyan});
    tui::WriteAt(6, 10, kBlackOnCyan, " INSTALLE va installer le programme dans un répertoire nommé KORVANE"_cp);
    tui::WriteAt(6, 12, kBlackOnCyan, "Afin que KORVANE soit accessible à tous moments, INSTALLE va proposer"_cp);
    tui::WriteAt(6, 13, kBlackOnCyan, "de rajouter ce nouveau chemin à votre commande \"PATH\" dont le contenu"_cp);
    tui::WriteAt(6, 14, kBlackOnCyan, "actuel est affiché ci-dessous.                                       "_cp);
    tui::WriteAt(5, 16, kBlackOnCyan, path.substr(0, 72));
    if (path.size() > 72) tui::WriteAt(5, 17, kBlackOnCyan, path.substr(72, 72));
}

// The drive letter typed on row 19; Esc abandons, an empty answer is asked again.
std::string AskTargetDrive() {
    tui::WriteAt(5, 19, kWhiteOnBlue, tui::PadRight("Unité de destination :"_cp, 72));
    std::string answer(1, dos::CurrentDrive());
    for (;;) {
        tui::UnderlineCursor();
        if (EditField(answer, 28, 19, 1, kLightRedOnBlue, kWhiteOnBlue) == tui::key::Esc)
            AbortInstall(AbortKind::Abandoned);
        answer = tui::UpperFold(answer);
        if (!answer.empty()) return answer;
    }
}

void ShowTarget(std::string_view target, int width) {
    tui::WriteAt(5, 19, kGreyOnBlue, tui::PadRight("Unité:\\Chemin de destination : "_cp, width));
    tui::WriteAt(36, 19, kWhiteOnBlue, target);
}

void Install() {
    Run& run = State();
    run = Run{};
    run.startAttr = dos::TextAttr();
    tui::InstallBreakHandlers();
    dos::LoadEnvironment();
    const std::string path = dos::GetEnv("PATH");

    DrawScreen(path);
    std::string target = TargetPath(AskTargetDrive());
    tui::HideCursor();
    tui::CloseWindow();   // the main box
    CloseStatus();
    ShowTarget(target, 0);

    bool exists = base::DirectoryExists(target);
    ShowStatus(exists ? "Ce chemin existe déjà. Voulez-vous continuer ?"_cp
                      : "Ce chemin n'existe pas. Voulez-vous le créer ?"_cp);
    if (!AskYesNo(10)) AbortInstall(AbortKind::Abandoned);
    if (!exists && dos::MakeDirectory(target) != dos::kOk) AbortInstall(AbortKind::CannotCreate, target);
    if (exists) {
        // Only the package's files are replaced: the user's catalogue,
        // settings and personal dictionary stay as they are.
        ShowStatus("Seront conservés : KORVANE.IDX, KORVANE.DAT, PERSO.DIC et les dossiers ID_"_cp);
        for (tui::Event k = tui::ReadKeyEvent(); k.ch != tui::key::Enter; k = tui::ReadKeyEvent())
            if (k.ch == tui::key::Esc) AbortInstall(AbortKind::Abandoned);
    }

    tui::WriteAt(5, 19, kGreyOnBlue, std::string(80, ' '));
    CloseStatus();
    ShowStatus("Copie du fichier :              ");
    ShowTarget(target, 70);
    std::optional<std::string> failed = CopyFiles(target, kPackageFiles, [](std::string_view name) {
        tui::WriteAt(44, 23, kWhiteOnBlue, tui::PadRight(name, 12));
    });
    if (failed) AbortInstall(AbortKind::CannotCopy, *failed);

    if (!PathContains(target, path)) {
        ShowStatus("Le chemin ne figure pas dans le PATH. Voulez-vous le rajouter ?");
        if (AskYesNo(10)) {
            if (!AddToAutoexec(target, path)) AbortInstall(AbortKind::CannotEditPath);
            CloseStatus();
            ShowStatus("Il faudra relancer l'ordinateur pour rendre effectif le nouveau PATH");
            tui::ReadKeyEvent();
            tui::FlushKeyboard();
        }
        CloseStatus();
    }

    CloseAllBoxes();
    dos::FullScreenWindow();
    dos::TextAttr(run.startAttr);
    dos::ClrScr();
    tui::UnderlineCursor();
    dos::WriteLn("Intallation terminée. Tapez : KORVANE"_cp);
    dos::WriteLn();
    base::ChangeDir(target);
    EndProgram();
}

}  // namespace

std::string AbortMessage(AbortKind kind, std::string_view name) {
    switch (kind) {
    case AbortKind::Abandoned: return {};
    case AbortKind::CannotCreate: return std::string("Impossible de créer le chemin \""_cp) + std::string(name) + "\". ";
    case AbortKind::CannotCopy: return "Impossible de copier le fichier \"" + std::string(name) + "\". ";
    case AbortKind::CannotEditPath: return "Impossible de modifier le PATH. ";
    }
    return {};
}

int RunInstallation() {
    try {
        Install();
    } catch (const InstallEnd& end) {
        return end.code;
    }
    return 0;
}

int RunInstaller() {
    return dos::RunOnTerminal("INSTALLE : pas de terminal (/dev/tty) où s'afficher.", RunInstallation);
}

}  // namespace installer

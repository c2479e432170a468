#include "settings/setup_screen.h"

#include <array>
#include <cstdint>
#include <vector>

#include "base/paths.h"
#include "base/tree_walk.h"
#include "dos/codepage.h"
#include "dos/files.h"
#include "tui/areas.h"
#include "tui/editor.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace settings {

using namespace dos::literals;
using tui::KeyCode;
using tui::Palette;
using enum tui::Role;
namespace key = tui::key;

namespace {

constexpr int kWinX1 = 2, kWinY1 = 2, kWinX2 = 79, kWinY2 = 22;
constexpr int kSearchCol = 62, kSearchRow = 5, kOptionsCol = 62, kOptionsRow = 20;
constexpr std::string_view kSearchCaption = "  C[h]erche  ";
constexpr std::string_view kSearchActive = "   [Actif]   ";
constexpr std::string_view kOptionsCaption = "  Opt[i]ons  ";

struct Field {
    int col, row, width;     // where its value shows
    int clickX1, clickX2;    // the strip that a click edits
    KeyCode hotKey;
    FieldKind kind;
    std::string& (*setting)(Settings&);
};

const std::array<Field, 14> kFields = {{
    {6, 5, 30, 5, 36, key::AltC, FieldKind::Path, [](Settings& s) -> std::string& { return s.copierPath; }},
    {39, 5, 20, 38, 59, key::AltP, FieldKind::Parameters, [](Settings& s) -> std::string& { return s.copierParams; }},
    {6, 9, 30, 5, 36, key::AltD, FieldKind::Path, [](Settings& s) -> std::string& { return s.decompressorPath[0]; }},
    {39, 9, 20, 38, 59, key::AltR, FieldKind::Parameters,
     [](Settings& s) -> std::string& { return s.decompressorParams[0]; }},
    {62, 9, 14, 61, 76, key::AltX, FieldKind::Extension,
     [](Settings& s) -> std::string& { return s.decompressorExt[0]; }},
    {6, 11, 30, 5, 36, key::AltO, FieldKind::Path, [](Settings& s) -> std::string& { return s.decompressorPath[1]; }},
    {39, 11, 20, 38, 59, key::AltT, FieldKind::Parameters,
     [](Settings& s) -> std::string& { return s.decompressorParams[1]; }},
    {62, 11, 14, 61, 76, key::AltN, FieldKind::Extension,
     [](Settings& s) -> std::string& { return s.decompressorExt[1]; }},
    {6, 13, 30, 5, 36, key::AltU, FieldKind::Path, [](Settings& s) -> std::string& { return s.decompressorPath[2]; }},
    {39, 13, 20, 38, 59, key::AltS, FieldKind::Parameters,
     [](Settings& s) -> std::string& { return s.decompressorParams[2]; }},
    {62, 13, 14, 61, 76, key::AltZ, FieldKind::Extension,
     [](Settings& s) -> std::string& { return s.decompressorExt[2]; }},
    {6, 17, 30, 5, 36, key::AltE, FieldKind::Path, [](Settings& s) -> std::string& { return s.destinationDir; }},
    {39, 17, 20, 38, 59, key::AltM, FieldKind::Path, [](Settings& s) -> std::string& { return s.destinationParams; }},
    {6, 20, 53, 5, 59, key::AltF, FieldKind::Names,
     [](Settings& s) -> std::string& { return s.descriptionFileNames; }},
}};

// The program fields in search order: copier, decompressors 1 to 3.
constexpr std::array<int, kToolCount> kToolFields = {0, 2, 5, 8};

struct Caption {
    int col, row;
    std::string_view text;
};

const std::array<Caption, 8> kCaptions = {{
    {5, 4, "Répertoire du [C]opieur"_cp},
    {38, 4, "[P]aramètres"_cp},
    {5, 8, "Répertoire des [D]écompacteurs"_cp},
    {38, 8, "Pa[r]amètres"_cp},
    {61, 8, "E[x]tensions"},
    {5, 16, "Répertoire de D[e]stination"_cp},
    {38, 16, "Para[m]ètres"_cp},
    {5, 19, "Noms des [f]ichiers Résumés"_cp},
}};

uint8_t Background() { return static_cast<uint8_t>(Palette(Dialog10) >> 4); }

void DrawField(const Field& f, uint8_t attr) {
    tui::WriteAt(f.clickX1, f.row, Palette(FieldBackground20),
                 std::string(static_cast<size_t>(f.clickX2 - f.clickX1 + 1), ' '));
    const std::string& value = f.setting(Current());
    tui::WriteAt(f.col, f.row, attr, value.substr(0, static_cast<size_t>(f.width)));
}

tui::Area DialogButton(int col, int row, std::string_view caption, KeyCode action) {
    return {.col = col, .row = row, .caption = caption, .action = action, .attr = DialogButton26,
            .pressed = DialogButtonPressed27};
}

void DrawSearchButton(std::string_view caption) {
    tui::DrawArea(DialogButton(kSearchCol, kSearchRow, caption, key::AltH), {.shadow = Background()}, 0);
}

// The fields, where a click edits, then the two buttons, as the screen polls them.
std::vector<tui::Area> FieldsAndButtons() {
    std::vector<tui::Area> areas;
    for (const Field& f : kFields)
        areas.push_back({.kind = tui::AreaKind::Click, .col = f.clickX1, .row = f.row, .action = f.hotKey,
                         .col2 = f.clickX2});
    areas.push_back(DialogButton(kSearchCol, kSearchRow, kSearchCaption, key::AltH));
    areas.push_back(DialogButton(kOptionsCol, kOptionsRow, kOptionsCaption, key::AltI));
    return areas;
}

// Closing: the close box, or a right click anywhere.
constexpr tui::Area kClosing[] = {tui::kCloseBoxEsc, tui::kRightClickEsc};

void DrawScreen() {
    const uint8_t hot = tui::HotColour(Palette(Dialog10), 4);
    for (const Caption& c : kCaptions) tui::WriteHot(c.col, c.row, Palette(Dialog10), hot, c.text);
    for (const Field& f : kFields) DrawField(f, Palette(FieldBackgroundText21));
    tui::DrawAreas(FieldsAndButtons(), {.shadow = Background()});
    tui::DrawOkHelpQuit();
}

// Editor maximum of a kind.
int MaxLength(FieldKind kind) { return kind == FieldKind::Extension ? 4 : 79; }

void EditSetupField(const Field& f) {
    std::string& setting = f.setting(Current());
    std::string text = setting;
    KeyCode ending = key::None;
    // The editor's position is relative to the window's inside, which starts at (3, 3).
    tui::EditLine(f.col - 2, f.row - 2, MaxLength(f.kind), f.width, Palette(EditedField9), Palette(MessageText15),
                  ending, text);
    if (ending == key::Enter) {
        std::string value = ApplyFieldKind(f.kind, text);
        bool allPlain = true;
        if (f.kind == FieldKind::Names) PlainDescriptionFileNames(value, allPlain);
        // A description file name with a drive, a directory or a wildcard
        // would let a creation read and delete files outside the program directory.
        if (allPlain) setting = value;
        else tui::Beep();
    }
    tui::WriteAt(f.col, f.row, Palette(FieldBackgroundText21),
                 tui::PadRight(setting.substr(0, static_cast<size_t>(f.width)), f.width));
}

enum class Action { None, Edit, Search, Options, Ok, Help, Quit };

struct Event {
    Action action = Action::None;
    const Field* field = nullptr;
};

Event ActionFor(KeyCode k) {
    for (const Field& f : kFields)
        if (f.hotKey == k) return {Action::Edit, &f};
    switch (k) {
    case key::AltH: return {Action::Search};
    case key::AltI: return {Action::Options};
    case key::Enter: return {Action::Ok};
    case key::AltA: return {Action::Help};
    case key::Esc:
    case key::AltQ: return {Action::Quit};
    default: return {};
    }
}

Event PollSetup() {
    static const std::vector<tui::Area> areas = FieldsAndButtons();
    for (;;) {
        const tui::Event input = tui::PollEvent();
        if (const Event e = ActionFor(tui::OneByteKey(input)); e.action != Action::None) return e;
        if (const tui::AreaHit hit = tui::HitAreas(areas, {.shadow = Background()}, input); hit.area)
            return ActionFor(hit.value);
        switch (tui::OkHelpQuitClicked()) {
        case key::AltO: return {Action::Ok};
        case key::AltA: return {Action::Help};
        case key::AltQ: return {Action::Quit};
        default: break;
        }
        if (tui::HitAreas(kClosing, {}, input).area) return {Action::Quit};
    }
}

}  // namespace

std::string ApplyFieldKind(FieldKind kind, std::string_view text) {
    switch (kind) {
    case FieldKind::Parameters: return std::string(text);
    case FieldKind::Extension: {
        std::string ext = tui::UpperFold(text);
        if (ext.find('.') == std::string::npos) ext.insert(ext.begin(), '.');
        return ext.substr(0, 4);
    }
    case FieldKind::Path:
    case FieldKind::Names: return tui::UpperFold(text);
    }
    return std::string(text);
}

std::string& ToolSetting(Settings& s, int tool) { return kFields[kToolFields[static_cast<size_t>(tool)]].setting(s); }

void WalkDrive(std::string_view drive, const std::function<void(std::string_view, std::string_view)>& visit,
               const std::function<bool()>& stop) {
    // A directory is entered while a file name still fits the path below it.
    base::TreeWalk walk{.maxPath = base::kMaxPath - 13};
    walk.file = [&](const std::string& dir, const std::string& file) {
        visit(base::JoinPath(dir, file), file);
        return !stop();
    };
    base::WalkTree(drive.substr(0, 2), walk);
}

unsigned MatchTools(Settings& s, std::string_view path, std::string_view name) {
    unsigned changed = 0;
    for (int tool = 0; tool < kToolCount; ++tool) {
        std::string& setting = ToolSetting(s, tool);
        const size_t cut = setting.find_last_of("\\:");
        const std::string_view configured =
            cut == std::string::npos ? std::string_view(setting) : std::string_view(setting).substr(cut + 1);
        if (!configured.empty() && configured == name) {
            setting = std::string(path);
            changed |= 1u << tool;
        }
    }
    return changed;
}

void SearchTools() {
    tui::HideMouse();
    tui::SuspendMouse();
    DrawSearchButton(kSearchActive);
    tui::StatusLine("");
    Settings& s = Current();
    std::string drive(1, base::CurrentDrive());
    drive += ':';
    WalkDrive(
        drive,
        [&](std::string_view path, std::string_view name) {
            std::string shown = " " + std::string(path.substr(0, 76)) + " ";
            tui::WriteAt(2, 24, Palette(Dialog10), tui::PadRight(shown, 78));
            const unsigned changed = MatchTools(s, path, name);
            for (int tool = 0; tool < kToolCount; ++tool)
                if (changed & (1u << tool)) {
                    const Field& f = kFields[kToolFields[static_cast<size_t>(tool)]];
                    tui::WriteAt(6, f.row, Palette(EditedField9), ToolSetting(s, tool).substr(0, 30));
                }
        },
        [] {
            if (!tui::KeyWaitingNow()) return false;
            const tui::WholeKey k = tui::ReadWholeKey();
            return !k.extended && k.code == key::Esc;
        });
    DrawSearchButton(kSearchCaption);
    tui::StatusLine("Recherche terminée. Appuyez sur une touche"_cp);
    tui::ResumeMouse();
    tui::ShowMouse();
    tui::FlushKeyboard();
    for (tui::AreaHit hit; !hit.event.IsKey() && !hit.area;) hit = tui::PollAreas(std::span(&tui::kLeftClickEnter, 1), {});
    tui::FlushKeyboard();
    for (int field : kToolFields) DrawField(kFields[static_cast<size_t>(field)], Palette(FieldBackgroundText21));
    tui::StatusLine("");
}

void SetupScreen(const ScreenHooks& hooks) {
    tui::StatusLine("");
    tui::OpenWindow(kWinX1, kWinY1, kWinX2, kWinY2,
                    {.frame = tui::FrameStyle::Single, .frameAttr = Palette(Dialog10), .title = " Setup ",
                     .background = Background(), .closeBox = true});
    DrawScreen();
    for (bool open = true; open;) {
        tui::SetHelpContext(2, 2, 19, 3);
        const Event e = PollSetup();
        switch (e.action) {
        case Action::Edit: EditSetupField(*e.field); break;
        case Action::Search:
            SearchTools();
            tui::DrawOkHelpQuit();
            break;
        case Action::Options:
            OptionsScreen(hooks);
            tui::DrawOkHelpQuit();
            break;
        case Action::Help: tui::ShowContextHelp(); break;
        case Action::Ok:
        case Action::Quit: open = false; break;
        case Action::None: break;
        }
    }
    tui::CloseWindow();
    // The check's answer is not used here: its messages are what the user sees.
    if (hooks.checkSetup) hooks.checkSetup();
}

}  // namespace settings

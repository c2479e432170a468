/*
 * Shows the dialog that names a disk and picks its kind of analysis, drawn over the tree window
 * whose buttons stay clickable. AskDiskName draws the fields, runs the title editor once, then
 * loops on NextInput, which turns clicks into the same key codes as the keyboard, so one switch
 * serves both. Title and kind are written into the caller's DiskNaming as they change, so they
 * keep their new values even when the dialog is cancelled.
 */
#include "creation/naming_dialog.h"

#include "creation/create_disk.h"
#include "creation/tree_buttons.h"
#include "dos/codepage.h"
#include "dos/keyboard.h"
#include "tui/areas.h"
#include "tui/editor.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace creation {

namespace {

using namespace dos::literals;
using tui::Palette;
using tui::Role;
namespace key = tui::key;

constexpr int kHelpTopic = 10;
constexpr int kLabelCol = 5, kValueCol = 14;
// Columns 14 to 53 make 40 cells, the width to which DrawDialog pads the title.
constexpr int kTitleRow = 12, kTitleEnd = 53;
constexpr int kFullRow = 16, kImportRow = 18, kChoiceCol = 9;
constexpr uint8_t kTitleAttr = 0x0F;

void DrawTitle(const std::string& title) {
    tui::WriteAt(kValueCol, kTitleRow, kTitleAttr, tui::PadRight(title, static_cast<int>(kMaxTitle)));
}

void DrawChoices(AnalysisKind kind) {
    const uint8_t attr = Palette(Role::DialogButton26), hot = tui::HotColour(Palette(Role::DialogButton26), 4);
    tui::WriteHot(kChoiceCol, kFullRow, attr, hot, FullAnalysisChoice(kind == AnalysisKind::Full));
    tui::WriteHot(kChoiceCol, kImportRow, attr, hot, ImportChoice(kind == AnalysisKind::Import));
}

// Works on a copy, so leaving the editor with another key than Enter keeps the old title; the
// redraw then wipes the abandoned text. Screen column 14, row 12 is passed to the editor as 11,
// 10.
void EditTitle(std::string& title) {
    tui::KeyCode k = key::None;
    std::string text = title;
    // The field's cells relative to the window's inside, which starts at (4, 3).
    tui::EditLine(kValueCol - 3, kTitleRow - 2, static_cast<int>(kMaxTitle), static_cast<int>(kMaxTitle),
                  Palette(Role::EditedField9), kTitleAttr, k, text);
    if (k == key::Enter) title = tui::UpperFold(text).substr(0, kMaxTitle);
    DrawTitle(title);
}

void DrawDialog(const DiskNaming& naming) {
    const uint8_t labels = Palette(Role::ListWindow30), values = Palette(Role::FieldValue8);
    struct Field {
        int row;
        std::string_view label;
        std::string value;
    };
    // The name row has an empty value because the title has its own colours and is drawn after
    // this loop.
    const Field fields[] = {
        {4, "Disque : ", naming.drivePath.substr(0, 1)},
        {6, "Chemin : ", naming.chosenPath.substr(0, 40)},
        {8, "Label  : ", naming.label},
        {10, "Date   : ", naming.date},
        {kTitleRow, "Nom    : ", ""},
    };
    for (const Field& f : fields) {
        tui::WriteAt(kLabelCol, f.row, labels, f.label);
        tui::WriteAt(kValueCol, f.row, values, f.value);
    }
    // The fill must come before the title, whose cells it covers.
    tui::FillArea(kValueCol, kTitleRow, kTitleEnd, kTitleRow, Palette(Role::FieldBackground20));
    tui::WriteAt(kValueCol, kTitleRow, kTitleAttr, tui::PadRight(naming.title, 40));
    tui::HorizontalLine(4, 14, 54, 1, labels);
    // The high half of a text attribute is its background colour, shifted down here to stand
    // alone: 0x1F would give 0x01. The frame has the same corners as this fill, so it has to be
    // drawn after it.
    tui::FillArea(5, 15, 53, 19, static_cast<uint8_t>(Palette(Role::ChoiceBox36) >> 4));
    tui::DrawFrame(5, 15, 53, 19, Palette(Role::ChoiceBox36), 1);
    DrawChoices(naming.kind);
    tui::WriteAt(kChoiceCol, 21, Palette(Role::Dialog10), "Utilisez le bouton AIDE pour informations");
}

// The title field and the two choices of analysis.
constexpr tui::Area kDialogClicks[] = {
    {.kind = tui::AreaKind::Click, .col = kValueCol, .row = kTitleRow, .action = key::Space, .col2 = kTitleEnd},
    {.kind = tui::AreaKind::Click, .col = 6, .row = kFullRow, .action = key::AltN, .col2 = 52},
    {.kind = tui::AreaKind::Click, .col = 6, .row = kImportRow, .action = key::AltI, .col2 = 52},
};

// A key, or a click on the dialog or on the buttons of the tree window below
// it, turned into the key it stands for (marked extended).
tui::WholeKey NextInput() {
    // Mouse events that hit nothing are passed over and the poll goes on. The close box is tried
    // first, then the tree buttons, then the dialog's own areas.
    for (;;) {
        const tui::Event input = tui::PollEvent();
        if (input.IsKey()) return tui::KeyOf(input);
        if (tui::HitAreas(std::span(&tui::kCloseBoxEsc, 1), {}, input).area) return {key::Esc, true};
        if (tui::KeyCode k = TreeButtonClicked(false); k != key::None) return {k, true};
        // A click on the title returns Space, which has no case in AskDiskName and so reaches the
        // default branch that opens the editor.
        if (const tui::AreaHit hit = tui::HitAreas(kDialogClicks, {}, input); hit.area) return {hit.value, true};
    }
}

}  // namespace

std::string FullAnalysisChoice(bool marked) {
    return std::string("(") + (marked ? '*' : ' ') + std::string(") A[n]alyse complète depuis le répertoire"_cp);
}

std::string ImportChoice(bool marked) {
    return std::string("(") + (marked ? '*' : ' ') + ") [I]ndexation de \"files list\" existantes";
}

bool AskDiskName(DiskNaming& naming, std::string_view currentPath) {
    tui::SetHelpContext(3, 2, 19, kHelpTopic);
    tui::StatusLine("Donnez un nom au disque et sélectionnez le type d'analyse souhaité"_cp);
    naming.chosenPath = std::string(currentPath);
    naming.date = tui::TodayString();
    tui::OpenWindow(3, 2, 55, 22,
                    {.frame = tui::FrameStyle::Single, .frameAttr = Palette(Role::ListWindow30),
                     .titleAttr = Palette(Role::DialogHeading22),
                     .background = static_cast<uint8_t>(Palette(Role::Dialog10) >> 4), .closeBox = true});
    DrawDialog(naming);
    // Enter in this first edit only accepts the title; the dialog needs another Enter, or Alt+O,
    // to be confirmed.
    EditTitle(naming.title);

    bool confirmed = false;
    for (bool done = false; !done;) {
        const tui::WholeKey input = NextInput();
        const tui::KeyCode k = input.code;
        switch (k) {
        case key::Enter:
        case key::AltO: confirmed = done = true; break;
        case key::Esc:
        case key::AltQ: done = true; break;
        case key::AltN:
            naming.kind = AnalysisKind::Full;
            DrawChoices(naming.kind);
            break;
        case key::AltI:
            naming.kind = AnalysisKind::Import;
            DrawChoices(naming.kind);
            break;
        case key::AltA: tui::ShowContextHelp(); break;
        // Typing "M" pushes it back so that the editor reads it as its first key. Extended codes
        // and clicks are not characters and are not pushed, nor is a Space, and nothing is pushed
        // when another key is already waiting.
        default:
            // A character typed here starts the new title, as it would in the editor.
            if (!input.extended && k > key::Space && !tui::KeyWaiting()) dos::PushKey({k, 0});
            EditTitle(naming.title);
            break;
        }
    }

    // The window goes first: the two marks written next, at column 55, lie on its right edge, and
    // closing it afterwards would cover them with the restored screen.
    tui::CloseWindow();
    tui::WriteAt(55, 3, Palette(Role::ListWindow30), "\x1E");
    tui::WriteAt(55, 20, Palette(Role::ListWindow30), "\x1F");
    tui::StatusLine("Sélectionnez le répertoire des fichiers compactés"_cp);
    // Drops keys typed ahead, so that they do not act on the screen the caller returns to.
    tui::FlushKeyboard();
    return confirmed;
}

}  // namespace creation

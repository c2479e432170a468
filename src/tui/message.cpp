/*
 * Shows messages and asks for confirmation, either in a framed box or on the bottom rows of the
 * screen. MessageBox draws its buttons as areas and polls them together with the keyboard until an
 * accepted answer comes; ConfirmChildStop goes through it, while ConfirmAbort asks on row 25.
 * MessageBox, ConfirmAbort and WaitReturnOrClick empty the keyboard before waiting, so that keys
 * typed earlier do not answer the question.
 */
#include "tui/message.h"

#include <string>

#include "dos/codepage.h"
#include "dos/console.h"
#include "tui/areas.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/text.h"
#include "tui/window.h"

namespace tui {

using namespace dos::literals;

namespace {

constexpr int kBoxTop = 8, kBoxBottom = 15, kTextRow = 10, kButtonRow = 13;
constexpr std::string_view kCancel = " Annule ";
constexpr std::string_view kValidate = " Valide ";

// Row 25 under a running program: make sure the cursor is not on it, so that
// the prompt does not land in the middle of the program's last line.
void FreeBottomRow() {
    if (dos::WhereY() > 24) dos::Write("\r\n");
}

void ClearBottomRow() {
    WriteAt(1, 25, 0x07, std::string(80, ' '));
    dos::TextAttr(dos::kStartTextAttr);
}

// One whole key; the zero byte of an extended key is dropped.
bool IsEnter(WholeKey k) { return !k.extended && k.code == key::Enter; }

}  // namespace

void SetBeepTone(int frequency) { Toolkit().beepTone = frequency; }

bool MessageBox(BoxKind kind, int col, std::string_view text) {
    using enum Role;
    // The enum is stored in a byte, so a number cast to it can lie outside the four kinds.
    if (kind < BoxKind::Inform || kind > BoxKind::ConfirmAt) return false;
    const bool confirmation = kind == BoxKind::Confirm || kind == BoxKind::ConfirmAt;
    // The 3 leaves a blank column on each side of the text: a visible length of 27 gives width 30,
    // centred at x1 25 and x2 55, with text in columns 27 to 53.
    const int width = VisibleLength(text) + 3;
    const int x1 = kind <= BoxKind::Confirm ? (80 - width) / 2 : col;
    const int x2 = x1 + width;
    const uint8_t inside = Palette(MessageText15) >> 4;
    // Foreground 4 would vanish on an inside of colour 4, so 15 replaces it there: 4 * 16 + 15 is
    // 0x4F.
    const uint8_t hot = static_cast<uint8_t>(inside * 16 + (inside == 4 ? 15 : 4));

    OpenWindow(x1, kBoxTop, x2, kBoxBottom,
               {.frame = FrameStyle::DoubleSides, .frameAttr = Palette(MessageFrame14), .title = " Message ",
                .background = inside, .shadow = true, .closeBox = true});
    WriteHot(x1 + 2, kTextRow, Palette(MessageText15), hot, text);
    const Area areas[] = {
        kCloseBoxEsc,
        {.col = x1 + 3, .row = kButtonRow, .caption = kCancel, .action = key::Esc, .attr = MessageButton16,
         .pressed = MessageButtonPressed17},
        {.col = x2 - 13, .row = kButtonRow, .caption = kValidate, .action = key::Enter, .attr = MessageButton16,
         .pressed = MessageButtonPressed17},
    };
    // " Valide " must stay last in the array: the shorter span leaves it out of both drawing and
    // polling.
    const std::span<const Area> shown(areas, confirmation ? 3 : 2);
    const AreaLook look{.shadow = inside};
    DrawAreas(shown, look);
    FlushKeyboard();

    BeepTone(Toolkit().beepTone);
    KeyCode answer = key::Space;
    // In an inform box Enter does not end the loop, which leaves Esc as the one way out and makes
    // the result false.
    do {
        if (const AreaHit hit = PollAreas(shown, look); hit.event.IsKey() || hit.area) answer = hit.value;
    } while (answer != key::Esc && !(confirmation && answer == key::Enter));

    CloseWindow();
    return answer == key::Enter;
}

bool ConfirmAbort() {
    WholeKey first = ReadWholeKey();
    // Any other key is dropped along with those queued behind it, and the operation goes on.
    if (first.extended || first.code != key::Esc) {
        FlushKeyboard();
        return false;
    }
    FreeBottomRow();
    WriteCentred(25, 0x0C, "[ CETTE OPERATION ABANDONNE L'OPERATION COMPLETE. RETURN POUR CONFIRMER ]");
    FlushKeyboard();
    BeepTone(Toolkit().beepTone);

    WholeKey answer = ReadWholeKey();
    ClearBottomRow();
    FlushKeyboard();
    return IsEnter(answer);
}

bool ConfirmChildStop() {
    WholeKey first = ReadWholeKey();
    FlushKeyboard();
    if (first.extended || first.code != key::Esc) return false;
    return MessageBox(BoxKind::ConfirmAt, 5, "Annulez ou confirmez l'arrêt"_cp);
}

void WaitReturnOrClick() {
    FreeBottomRow();
    // The mouse is resumed before it is shown; the end of the function undoes both in reverse
    // order.
    ResumeMouse();
    ShowMouse();
    // Keys typed before the prompt go; once it shows, a Return counts.
    FlushKeyboard();
    WriteCentred(25, 0x0E, "[ APPUYEZ SUR RETURN ou CLIC SOURIS POUR CONTINUER ]");
    for (;;) {
        const AreaHit hit = PollAreas(std::span(&kLeftClickEnter, 1), {});
        if (hit.area || (hit.event.IsKey() && IsEnter(KeyOf(hit.event)))) break;
    }
    ClearBottomRow();
    HideMouse();
    SuspendMouse();
    FlushKeyboard();
}

void StatusLine(std::string_view text) {
    // FillArea wants a colour number, not an attribute, and that is what this role holds.
    FillArea(1, 24, 80, 25, Palette(Role::MainBackground1));
    WriteCentred(24, 0x1F, text);
}

void StatusNote(std::string_view text) {
    FillArea(1, 25, 80, 25, Palette(Role::MainBackground1));
    WriteCentred(25, 0x1F, text);
}

void HeldNote(std::string_view text) {
    StatusNote(text);
    Beep();
    for (;;) {
        if (KeyWaiting()) {
            // Takes the key out of the queue so that the next screen does not receive it.
            ReadWholeKey();
            break;
        }
        if (MouseClickIn(kLeftButton, 1, 1, 80, 25, true)) break;
    }
}

uint8_t ButtonRowAttr(int selected, int index) {
    return Palette(index == selected ? Role::DefaultButton13 : Role::Dialog10);
}

uint8_t HotColour(uint8_t attr, uint8_t colour) {
    // Masking keeps colour out of the background bits: attr 0x1F with colour 0x2C gives 0x1C.
    return static_cast<uint8_t>((attr & 0xF0) | (Mono() ? 15 : (colour & 0x0F)));
}

namespace {

// Drawing and hit testing share this table, so a button moved here stays clickable where it is
// shown.
const Area kOkHelpQuit[] = {{.col = 22, .row = 24, .caption = "  [O]k  ", .action = key::AltO},
                            {.col = 35, .row = 24, .caption = " [A]ide ", .action = key::AltA},
                            {.col = 48, .row = 24, .caption = "[Q]uitter", .action = key::AltQ}};

// Built on each call, so that the shadow follows the palette in force.
AreaLook OkHelpQuitLook() { return {.shadow = Palette(Role::MainBackground1), .focus = 1}; }

}  // namespace

void DrawOkHelpQuit() { DrawAreas(kOkHelpQuit, OkHelpQuitLook()); }

KeyCode OkHelpQuitClicked() { return HitAreas(kOkHelpQuit, OkHelpQuitLook(), {}).value; }

}  // namespace tui

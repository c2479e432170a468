#include "browser/search_line.h"

#include <array>

#include "dos/codepage.h"
#include "dos/console.h"
#include "settings/settings.h"
#include "tui/edit_field.h"
#include "tui/help.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace browser {
namespace {

using namespace dos::literals;
using tui::Palette;
using enum tui::Role;

constexpr int kDialogButtonRow = 15, kOptionRow = 12, kStatusRow = 24;

struct Option {
    int col, lastCol;
    std::string_view caption;
    bool settings::Settings::*value;
};

const std::array<Option, 4>& Options() {
    static const std::array<Option, 4> options = {{
        {24, 32, "[D]ébut"_cp, &settings::Settings::searchFromStart},
        {37, 46, "[M]arque", &settings::Settings::searchMarkFound},
        {51, 59, "[P]ause", &settings::Settings::searchPause},
        {64, 73, "[E]fface", &settings::Settings::searchClearMarks},
    }};
    return options;
}

void InvertOption(int n) {
    bool& value = settings::Current().*Options()[static_cast<size_t>(n)].value;
    value = !value;
    DrawSearchOptions();
}

constexpr int kModeCol = 38;

// A button of the dialogs: role 26, pressed role 27, the shadow in role 10's background.
tui::Area DialogButton(int col, std::string_view caption, tui::KeyCode action) {
    return {.col = col, .row = kDialogButtonRow, .caption = caption, .action = action, .attr = DialogButton26,
            .pressed = DialogButtonPressed27};
}

tui::AreaLook DialogLook() { return {.shadow = static_cast<uint8_t>(Palette(Dialog10) >> 4)}; }

constexpr tui::Area kCloseBox = {.kind = tui::AreaKind::CloseBox, .action = tui::key::Esc};
constexpr tui::Area kRightClickAnywhere = {.kind = tui::AreaKind::Click, .col = 1, .row = 1, .action = tui::key::Esc,
                                           .button = tui::kRightButton, .col2 = 80, .row2 = 25};
// The face of the browser's "[A]ide" below the dialog.
constexpr tui::Area kHelpBelow = {.kind = tui::AreaKind::Click, .col = 59, .row = kStatusRow, .action = tui::key::AltA,
                                  .col2 = 65};

// One poll pass: a key, or what a click stands for; none when nothing came.
struct Value {
    tui::KeyCode code = tui::key::None;
    bool extended = false;
    bool any = false;
};

Value Key(tui::KeyCode code, bool extended = false) { return {code, extended, true}; }

bool IsEsc(Value v) { return v.any && !v.extended && v.code == tui::key::Esc; }

Value PollOnce(LineMode mode, const SearchLineHooks& hooks) {
    const std::string modeCaption = hooks.modeCaption ? hooks.modeCaption() : std::string();
    std::vector<tui::Area> areas = {kCloseBox, kRightClickAnywhere};
    for (const tui::Area& b : DialogButtons(mode, modeCaption)) areas.push_back(b);
    const tui::Event event = tui::PollEvent();
    Value v;
    if (event.IsKey()) v = Key(event.Extended() ? event.scan : event.ch, event.Extended());
    if (tui::HitAreas(std::span(&kHelpBelow, 1), {}, event).area) tui::ShowContextHelp();
    if (const tui::AreaHit hit = tui::HitAreas(areas, DialogLook(), event); hit.area)
        v = Key(hit.value, hit.value != tui::key::Esc && hit.value != tui::key::Enter);
    if (mode == LineMode::Text) {
        const tui::SameLook sameLook;
        for (int n = 0; n < 4; ++n) {
            const Option& o = Options()[static_cast<size_t>(n)];
            if (tui::MouseClickIn(tui::kLeftButton, o.col, kOptionRow, o.lastCol, kOptionRow, true)) InvertOption(n);
        }
    }
    return v;
}

}  // namespace

std::vector<tui::Area> DialogButtons(LineMode mode, std::string_view modeCaption) {
    std::vector<tui::Area> buttons;
    if (mode == LineMode::Name) return buttons;
    buttons.push_back(DialogButton(23, "A[n]nule", tui::key::Esc));
    buttons.push_back(DialogButton(67, "[V]alide", tui::key::Enter));
    if (mode == LineMode::Destination) {
        if (!modeCaption.empty()) buttons.push_back(DialogButton(kModeCol, modeCaption, tui::key::AltR));
        buttons.push_back(DialogButton(52, "I[m]prime", tui::key::AltM));
    } else {
        buttons.push_back(DialogButton(46, "Vidé[o]"_cp, tui::key::AltO));
    }
    return buttons;
}

void DrawDialogButtons(LineMode mode, std::string_view modeCaption) {
    tui::DrawAreas(DialogButtons(mode, modeCaption), DialogLook());
}

void DrawModeButton(std::string_view modeCaption) {
    tui::DrawArea(DialogButton(kModeCol, modeCaption, tui::key::AltR), DialogLook(), 0);
}

void DrawSearchOptions() {
    const auto& s = settings::Current();
    const uint8_t attr = Palette(Dialog10);
    for (const Option& o : Options())
        tui::WriteHot(o.col, kOptionRow, attr, tui::ContrastAttr(attr, 4),
                      std::string(s.*o.value ? "(*) " : "( ) ") + std::string(o.caption));
}

void EditSearchLine(LineMode mode, int col, int row, int maxLen, int width, uint8_t untouchedAttr, uint8_t editAttr,
                    tui::KeyCode& resultKey, std::string& text, const SearchLineHooks& hooks) {
    if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<size_t>(std::max(maxLen, 0)));
    const std::string saved = text;
    std::string lastSearched;
    const auto& con = dos::Console();
    tui::EditField field(con.left + col, con.top + row, maxLen, std::max(width, 1), untouchedAttr, editAttr,
                         editAttr, text);
    auto correctDestination = [&] {
        if (hooks.destinationRule) text = hooks.destinationRule(text);
        field.End();
    };
    // Enter, Alt+V and "Vidé[o]": the text folded; in mode 1 a text the
    // destination rule changes is shown corrected, to be validated again.
    // Leaves the line with the text it had on entry.
    auto cancel = [&](tui::KeyCode key) {
        text = saved;
        resultKey = key;
        return true;
    };
    auto validate = [&]() -> bool {
        text = tui::UpperFold(text);
        resultKey = tui::key::Enter;
        if (mode == LineMode::Destination && hooks.destinationRule) {
            std::string corrected = hooks.destinationRule(text);
            if (corrected != text) {
                text = corrected;
                field.End();
                tui::Beep();
                return false;
            }
        }
        return true;
    };

    resultKey = tui::key::None;
    for (bool done = false; !done;) {
        field.ShowCursor();
        Value v;
        do {
            v = PollOnce(mode, hooks);
            if (mode == LineMode::Name && hooks.positionForName) {
                if (IsEsc(v)) text = saved;
                if (!text.empty() && text != lastSearched) hooks.positionForName(text, lastSearched);
            }
        } while (!v.any);
        field.HideBlock();

        if (!v.extended) {
            switch (v.code) {
            case kVideoChoice: break;
            case tui::key::Enter: done = validate(); break;
            case tui::key::Esc: done = cancel(tui::key::Esc); break;
            default: field.Type(static_cast<char>(v.code)); break;
            }
            continue;
        }
        switch (v.code) {
        case tui::key::AltA: tui::ShowContextHelp(); break;
        case tui::key::AltV: done = validate(); break;
        case tui::key::AltN: done = cancel(tui::key::AltN); break;
        case tui::key::Home: field.Home(); break;
        case tui::key::Left: field.Left(); break;
        case tui::key::Right: field.Right(); break;
        case tui::key::End: field.End(); break;
        case tui::key::Ins: field.ToggleInsert(); break;
        case tui::key::Del: field.Delete(); break;
        default:
            if (mode == LineMode::Destination) {
                if (v.code == tui::key::AltR) {
                    if (hooks.switchDestinationMode) hooks.switchDestinationMode();
                    correctDestination();
                } else if (v.code == tui::key::AltM && hooks.print) {
                    hooks.print();
                }
            } else if (mode == LineMode::Text) {
                constexpr std::array<tui::KeyCode, 4> optionKeys = {tui::key::AltD, tui::key::AltM, tui::key::AltP,
                                                                    tui::key::AltE};
                for (int n = 0; n < 4; ++n)
                    if (v.code == optionKeys[static_cast<size_t>(n)]) InvertOption(n);
                if (v.code == tui::key::AltO && validate()) {
                    settings::Current().autoTranslation = false;
                    resultKey = kVideoChoice;
                    done = true;
                }
            }
            break;
        }
    }
    tui::HideCursor();
}

}  // namespace browser

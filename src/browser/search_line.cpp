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

// The buttons of the dialogs, drawn with the shadow colour of role 10's
// background, role 26 and pressed role 27.
bool DialogButton(int col, std::string_view caption) {
    return tui::ButtonClicked(tui::kLeftButton, col, kDialogButtonRow, static_cast<uint8_t>(Palette(Dialog10) >> 4),
                              Palette(DialogButton26), Palette(DialogButtonPressed27), caption);
}

// One poll pass: a key, or what a click stands for; none when nothing came.
struct Value {
    tui::KeyCode code = tui::key::None;
    bool extended = false;
    bool any = false;
};

Value Key(tui::KeyCode code, bool extended = false) { return {code, extended, true}; }

bool IsEsc(Value v) { return v.any && !v.extended && v.code == tui::key::Esc; }

Value PollOnce(LineMode mode, const SearchLineHooks& hooks) {
    Value v;
    if (tui::KeyWaiting()) {
        tui::WholeKey k = tui::ReadWholeKey();
        v = Key(k.code, k.extended);
    }
    if (tui::CloseBoxClicked() || tui::MouseClickIn(tui::kRightButton, 1, 1, 80, 25, true)) v = Key(tui::key::Esc);
    if (tui::MouseClickIn(tui::kLeftButton, 59, kStatusRow, 65, kStatusRow, true))
        tui::ShowContextHelp();
    switch (mode) {
    case LineMode::Destination:
        if (DialogButton(23, "A[n]nule")) v = Key(tui::key::Esc);
        if (DialogButton(67, "[V]alide")) v = Key(tui::key::Enter);
        if (hooks.modeCaption && DialogButton(38, hooks.modeCaption())) v = Key(tui::key::AltR, true);
        if (DialogButton(52, "I[m]prime")) v = Key(tui::key::AltM, true);
        break;
    case LineMode::Text:
        if (DialogButton(23, "A[n]nule")) v = Key(tui::key::Esc);
        if (DialogButton(67, "[V]alide")) v = Key(tui::key::Enter);
        if (DialogButton(46, "Vidé[o]"_cp)) v = Key(tui::key::AltO, true);
        for (int n = 0; n < 4; ++n) {
            const Option& o = Options()[static_cast<size_t>(n)];
            if (tui::MouseClickIn(tui::kLeftButton, o.col, kOptionRow, o.lastCol, kOptionRow, true)) InvertOption(n);
        }
        break;
    case LineMode::Name: break;
    }
    return v;
}

}  // namespace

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
            case tui::key::Esc:
                text = saved;
                resultKey = tui::key::Esc;
                done = true;
                break;
            default: field.Type(static_cast<char>(v.code)); break;
            }
            continue;
        }
        switch (v.code) {
        case tui::key::AltA: tui::ShowContextHelp(); break;
        case tui::key::AltV: done = validate(); break;
        case tui::key::AltN:
            text = saved;
            resultKey = tui::key::AltN;
            done = true;
            break;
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

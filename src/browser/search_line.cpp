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
    std::vector<tui::Area> areas = {tui::kCloseBoxEsc, tui::kRightClickEsc};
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
    if (mode == LineMode::Catalogue && hooks.pollOptions) {
        const tui::SameLook sameLook;
        hooks.pollOptions();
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
    } else if (mode == LineMode::Text) {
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

namespace {

// One run of the dialog line editor: its field, the text as it was on entry,
// and the key that ended it, kept across the passes of its loop.
class SearchLineEditor {
public:
    SearchLineEditor(LineMode mode, int col, int row, int maxLen, int width, uint8_t untouchedAttr,
                     uint8_t editAttr, std::string& text, const SearchLineHooks& hooks)
        : mode_(mode), text_(text), saved_(text), hooks_(hooks),
          field_(dos::Console().left + col, dos::Console().top + row, maxLen, std::max(width, 1), untouchedAttr,
                 editAttr, editAttr, text) {}

    tui::KeyCode Run() {
        for (bool done = false; !done;) {
            field_.ShowCursor();
            const Value v = NextValue();
            field_.HideBlock();
            done = v.extended ? ActOnExtended(v.code) : ActOnCharacter(v.code);
        }
        tui::HideCursor();
        return result_;
    }

private:
    // Passes until a key or a click came; mode 3's list follows the text meanwhile.
    Value NextValue() {
        for (;;) {
            const Value v = PollOnce(mode_, hooks_);
            if (mode_ == LineMode::Name && hooks_.positionForName) {
                if (IsEsc(v)) text_ = saved_;
                if (!text_.empty() && text_ != lastSearched_) hooks_.positionForName(text_, lastSearched_);
            }
            if (v.any) return v;
        }
    }

    // Each returns true when the editing is over.
    bool ActOnCharacter(tui::KeyCode code) {
        switch (code) {
        case kVideoChoice: return false;
        case tui::key::Enter: return Validate();
        case tui::key::Esc: return Leave(tui::key::Esc);
        default: field_.Type(static_cast<char>(code)); return false;
        }
    }

    bool ActOnExtended(tui::KeyCode code) {
        switch (code) {
        case tui::key::AltA: tui::ShowContextHelp(); return false;
        case tui::key::AltV: return Validate();
        case tui::key::AltN: return Leave(tui::key::AltN);
        case tui::key::Home: field_.Home(); return false;
        case tui::key::Left: field_.Left(); return false;
        case tui::key::Right: field_.Right(); return false;
        case tui::key::End: field_.End(); return false;
        case tui::key::Ins: field_.ToggleInsert(); return false;
        case tui::key::Del: field_.Delete(); return false;
        default: return mode_ == LineMode::Destination ? ActOnDestinationKey(code) : ActOnTextKey(code);
        }
    }

    bool ActOnDestinationKey(tui::KeyCode code) {
        if (code == tui::key::AltR) {
            if (hooks_.switchDestinationMode) hooks_.switchDestinationMode();
            if (hooks_.destinationRule) text_ = hooks_.destinationRule(text_);
            field_.End();
        } else if (code == tui::key::AltM && hooks_.print) {
            hooks_.print();
        }
        return false;
    }

    // Mode 2: Alt with an option's hot letter switches it; "Vidé[o]" validates for the plain view.
    bool ActOnTextKey(tui::KeyCode code) {
        if (mode_ == LineMode::Catalogue && hooks_.otherKey) hooks_.otherKey(code);
        if (mode_ != LineMode::Text) return false;
        for (size_t n = 0; n < Options().size(); ++n)
            if (code == tui::AltKeyOf(Options()[n].caption)) InvertOption(static_cast<int>(n));
        if (code != tui::key::AltO || !Validate()) return false;
        settings::Current().autoTranslation = false;
        result_ = kVideoChoice;
        return true;
    }

    // Enter, Alt+V and "Vidé[o]": the text folded; in mode 1 a text the
    // destination rule changes is shown corrected, to be validated again.
    bool Validate() {
        text_ = tui::UpperFold(text_);
        result_ = tui::key::Enter;
        if (mode_ != LineMode::Destination || !hooks_.destinationRule) return true;
        const std::string corrected = hooks_.destinationRule(text_);
        if (corrected == text_) return true;
        text_ = corrected;
        field_.End();
        tui::Beep();
        return false;
    }

    bool Leave(tui::KeyCode result) {
        text_ = saved_;
        result_ = result;
        return true;
    }

    LineMode mode_;
    std::string& text_;
    const std::string saved_;
    std::string lastSearched_;
    const SearchLineHooks& hooks_;
    tui::EditField field_;
    tui::KeyCode result_ = tui::key::None;
};

}  // namespace

void EditSearchLine(LineMode mode, int col, int row, int maxLen, int width, uint8_t untouchedAttr, uint8_t editAttr,
                    tui::KeyCode& resultKey, std::string& text, const SearchLineHooks& hooks) {
    if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<size_t>(std::max(maxLen, 0)));
    resultKey = SearchLineEditor(mode, col, row, maxLen, width, untouchedAttr, editAttr, text, hooks).Run();
}

}  // namespace browser

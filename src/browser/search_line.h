#pragma once
// The dialog line editor of the search dialogs and of the destination dialog:
// the line editor's field with the buttons and extra keys of its dialog.
// Mode 1 edits a destination directory, mode 2 the text of the text search
// (with its four options), mode 3 the name of the name search, whose list
// follows the text on every poll pass, mode 4 the text of the catalogue's
// search, whose dialog answers the keys and clicks of its own options.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <vector>

#include "tui/areas.h"
#include "tui/input.h"

namespace browser {

enum class LineMode { Destination = 1, Text = 2, Name = 3, Catalogue = 4 };

// The result key besides Enter, Esc and Alt+N: validated through "Vidé[o]".
constexpr tui::KeyCode kVideoChoice = 1;

// What the dialog around the editor does for it.
struct SearchLineHooks {
    // Mode 1: the destination mode switched (strict or free), the destination
    // rule applied to a text (which also redraws the mode button), the
    // caption of that button for its press, and printing.
    std::function<void()> switchDestinationMode;
    std::function<std::string(std::string_view)> destinationRule;
    std::function<std::string()> modeCaption;
    std::function<void()> print;
    // Mode 3: the list put on the first name not below the text; lastSearched
    // becomes the text once the list has been redrawn for it.
    std::function<void(const std::string& text, std::string& lastSearched)> positionForName;
    // Mode 4: an extended key the editor does not use, and each poll pass's
    // look at the mouse for the dialog's own options.
    std::function<void(tui::KeyCode)> otherKey;
    std::function<void()> pollOptions;
};

// col, row: offset of the field's first cell from the current window's
// top-left corner. The text is shown in untouchedAttr until the first change,
// then in editAttr. resultKey: Enter validated, kVideoChoice validated through
// "Vidé[o]" (mode 2); anything else was not validated and the text is as it was.
void EditSearchLine(LineMode mode, int col, int row, int maxLen, int width, uint8_t untouchedAttr, uint8_t editAttr,
                    tui::KeyCode& resultKey, std::string& text, const SearchLineHooks& hooks = {});

// The buttons of a dialog on row 15 in the order the editor polls them:
// "A[n]nule" and "[V]alide", then in mode 1 the destination mode's (its
// caption given) and "I[m]prime", in mode 2 "Vidé[o]". The dialogs draw them
// from the same table.
std::vector<tui::Area> DialogButtons(LineMode mode, std::string_view modeCaption = {});
void DrawDialogButtons(LineMode mode, std::string_view modeCaption = {});
void DrawModeButton(std::string_view modeCaption);   // mode 1's, after the mode changed

// The option line of the text search dialog on row 12: "[D]ébut", "[M]arque",
// "[P]ause", "[E]fface", each after "(*) " when on and "( ) " when off. Every
// drawing marks the settings modified.
void DrawSearchOptions();

}  // namespace browser

#pragma once
// What the terminal can show, judged from its environment: TERM, NO_COLOR and
// COLORTERM. No terminfo: the families that matter are few and well known.
#include <string_view>

namespace dos::term {

struct TerminalTraits {
    bool colour = true;         // at least the 8 ANSI colours
    bool cursorShapes = true;   // the cursor's block or underline shape can be set
};

TerminalTraits TraitsOf(std::string_view term, std::string_view noColor, std::string_view colorTerm);

}  // namespace dos::term

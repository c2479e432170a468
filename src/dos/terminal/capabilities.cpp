#include "dos/terminal/capabilities.h"

#include <algorithm>
#include <array>

namespace dos::term {
namespace {

// Families of TERM (the part before the first '-' or '.') that show colours.
constexpr std::array<std::string_view, 22> kColourFamilies = {
    "xterm", "screen", "tmux", "linux", "rxvt", "konsole", "gnome", "alacritty", "kitty", "foot", "st",
    "putty", "cygwin", "ansi", "wezterm", "iterm", "iterm2", "vte", "eterm", "mlterm", "cons25", "contour",
};

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

TerminalTraits TraitsOf(std::string_view term, std::string_view noColor, std::string_view colorTerm) {
    std::string_view family = term.substr(0, std::min(term.find_first_of("-."), term.size()));
    bool known = std::find(kColourFamilies.begin(), kColourFamilies.end(), family) != kColourFamilies.end();

    TerminalTraits traits;
    // The Linux console and the hardware terminals read a cursor-shape request as text.
    traits.cursorShapes = known && family != "linux";

    bool mono = Has(term, "mono") || term.ends_with("-m");
    if (!noColor.empty() || mono) traits.colour = false;
    else if (!colorTerm.empty() || Has(term, "color") || Has(term, "256")) traits.colour = true;
    else traits.colour = known;   // dumb, vt52, vt100, vt220 and the unknown ones: no colours
    return traits;
}

}  // namespace dos::term

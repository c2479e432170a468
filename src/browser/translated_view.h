#pragma once
// The browser's translated view of the current description, and the
// dictionary window opened by a right click on a word of the pane.
#include <string>
#include <string_view>

namespace browser {

struct BrowserState;

// The pane filled with the current file's description translated word by
// word; a key pressed meanwhile stops it, the lines so far staying on the
// screen and the cache staying invalid.
void ShowTranslated(BrowserState& s);

// Alt+T and F6: the other view.
void ToggleTranslation(BrowserState& s);

// A right click on a word of the pane opens the dictionary window for it;
// true when it did. Called in the browser's pass, after its look at the input.
bool DictionaryOnRightClick(BrowserState& s);

// After a translation was added for `word`: every occurrence of it in the
// view that is showing, in its cache and on the screen, shown translated.
void RefreshPaneWithNewWord(BrowserState& s, std::string_view word, std::string_view typed);

// One line of that refresh: the new cache line and the line to display, where
// the byte 3 opens the new translation and 2 closes it.
struct RefreshedLine {
    std::string cache, display;
};
RefreshedLine RefreshLine(std::string_view cached, std::string_view word, std::string_view typed, bool translatedView);

}  // namespace browser

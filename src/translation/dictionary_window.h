#pragma once
// The dictionary window that a right click on a word of the browser's pane
// opens: the word's translation when a dictionary has it; otherwise a manual
// entry added to PERSO.DIC, and the list of the main dictionary's entries
// around the word.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tui/areas.h"

namespace translation {

// What the window asks of the browser below which it opens.
struct DictionaryWindowHooks {
    // Every occurrence of the clicked word in the pane shown with the typed translation.
    std::function<void(std::string_view word, std::string_view typed)> refreshPane;
    // The translated view is to look every word up again.
    std::function<void()> forgetTranslation;
    // The screen's own "[A]ide" button below the window, which still opens the help.
    tui::Area helpButton{.kind = tui::AreaKind::Click};
};

// word: the stored word the click was on; cellOffset: the video offset of the
// first cell the click highlighted, and cells how many (the word's length when
// negative): in the translated view the pane shows the French for the word.
void OpenDictionaryWindow(std::string_view word, uint16_t cellOffset, const DictionaryWindowHooks& hooks, int cells = -1);

// The offsets of the main dictionary's entries that the scan and the list
// have read, by index from 1. It keeps the last 2000 stored; an index older
// than that, or never stored, has no offset.
class VisitedOffsets {
public:
    static constexpr int kSize = 2000;
    void Put(int index, uint32_t offset);
    bool Get(int index, uint32_t& offset) const;

private:
    std::array<uint32_t, kSize> offsets_{};
    int highest_ = 0;
};

}  // namespace translation

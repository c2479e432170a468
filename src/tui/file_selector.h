#pragma once
// The file selector: a file-name filter typed in a small " Filtre " window,
// then the matching entries of a directory in a list below it, where the user
// moves, types the first letters of a name to jump to it, enters directories,
// changes drive, prints the list, and picks a file with Enter or a double click.
#include <string>

#include "tui/file_selector_logic.h"
#include "tui/input.h"

namespace tui {

// Filled by the caller and updated in place as the user changes directory,
// drive, filter or the directory filter state.
struct SelectorRequest {
    std::string path;              // the directory listed, at most 79 characters
    std::string filter = "*.*";    // at most 12 characters, kept upper-folded
    int maxRows = 12;              // most list rows shown at a time
    bool dirsUnfiltered = true;    // every directory listed whatever the filter (Tab toggles)
    size_t memory = kSelectorHeap; // what the list may take (see ScanDirectory)
};

constexpr KeyCode kSelectorGaveUp = 255;

// (col, row): the top-left corner of the " Filtre " window; the windows reach
// to col + 59 and row + maxRows + 5 with their shadows. key ends as Enter with
// the file in chosen, or kSelectorGaveUp after Esc in the filter window.
void SelectFile(int col, int row, SelectorRequest& request, SelectorEntry& chosen, KeyCode& key);

}  // namespace tui

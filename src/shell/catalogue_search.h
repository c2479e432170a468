#pragma once
// "[C]hercher" of the disk list: which files of the whole catalogue have a
// name or a description that fits, in a list that fills as they are found;
// a hit opens the browser on its directory and file.
#include <string_view>

#include "browser/browser.h"

namespace shell {

// The dialog, the scan with its hits list, then that list until Esc; the
// browser opened from a hit comes back to it.
void SearchCatalogue(std::string_view programDir, const browser::BrowserHooks& hooks);

}  // namespace shell

#pragma once
// The two searches of the browser. The name search follows the beginning of
// a file name as it is typed; the text search asks for a text and brings on
// screen, in turn, every file whose description holds it, marking it when
// asked and pausing on it when asked.
#include <string_view>
#include <vector>

#include "catalogue/records.h"

namespace browser {

struct BrowserState;

// "[C]hercher" and Alt+C.
void NameSearch(BrowserState& s);
// "[R]echerche", Alt+R, F5 and a left click in the description pane.
void TextSearch(BrowserState& s);
// The scan for a folded text over the open browser's files.
void RunTextSearch(BrowserState& s, std::string_view text);

// Where the name search puts the list for a folded text: the first file whose
// name is not below it byte by byte (a shorter text that begins the name is
// below it), or the last file when every name is below.
int NamePosition(const std::vector<catalogue::FileRecord>& files, std::string_view text);

}  // namespace browser

#pragma once
// The two searches of the browser. The name search follows the beginning of
// a file name as it is typed; the text search asks for a text and brings on
// screen, in turn, every file whose description holds it, marking it when
// asked and pausing on it when asked.
#include <string>
#include <string_view>
#include <vector>

#include "browser/catalogue_scan.h"
#include "catalogue/records.h"

namespace browser {

struct BrowserState;

// "[C]hercher" and Alt+C.
void NameSearch(BrowserState& s);
// "[R]echerche", Alt+R, F5 and a left click in the description pane.
void TextSearch(BrowserState& s);
// The scan for a folded text over the open browser's files.
void RunTextSearch(BrowserState& s, std::string_view text);

// The catalogue's search: the text search's dialog, its two kinds of search
// in place of the options. On entry mode is the kind shown first; true when
// validated, with the kind chosen and the text kept in the settings
// (nameSearchText or textSearchText) and in text, folded.
bool CatalogueSearchDialog(CatalogueMode& mode, std::string& text);

// Where the name search puts the list for a folded text: the first file whose
// name is not below it byte by byte (a shorter text that begins the name is
// below it), or the last file when every name is below.
int NamePosition(const std::vector<catalogue::FileRecord>& files, std::string_view text);

}  // namespace browser

#pragma once
// Printing the descriptions of the open browser's marked files, or of its
// current file when none is marked, on LPT1: stored, or translated with the
// translated words in bold while the translated view shows.
namespace browser {

struct BrowserState;

// A beep and nothing printed when the printer is not ready.
void PrintDescriptions(BrowserState& s);

}  // namespace browser

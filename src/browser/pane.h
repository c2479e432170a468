#pragma once
// The description pane over a description longer than its 14 rows: Shift+Up
// and Shift+Down (Ctrl+Up and Ctrl+Down alike), the wheel over the pane and
// a press on the marks of its rule move the pane's first line, and the marks
// show whether lines lie above and below.
#include "tui/event.h"

namespace browser {

struct BrowserState;

// Where the marks stand on the pane's rule.
constexpr int kMarkAboveCol = 75, kMarkBelowCol = 76;

// The screen row of description line `line` (from 0) as the pane is scrolled; 0 when out of view.
int PaneRow(const BrowserState& s, int line);

// How many lines a key or a wheel turn moves the pane's first line: negative
// up, positive down, 0 for an event that does not scroll the pane.
int PaneScrollOf(const tui::Event& e);

// The first line after moving it by `delta` in a description of `count`
// lines: within 1 and the first line that fills the pane to the last.
int ScrolledFirstLine(int firstLine, int delta, int count);

// "▲" and "▼" on the rule while lines lie above and below the pane, the rule's line otherwise.
void DrawPaneMarks(const BrowserState& s);

// A key, a wheel turn or a press on a mark that scrolls the pane: the view
// that is showing is drawn again from its new first line. false for any other event.
bool ScrollPane(BrowserState& s, const tui::Event& e);

}  // namespace browser

#pragma once
// Screen model, palette and drawing primitives. Everything is written straight
// into video memory; coordinates are 1-based columns 1..80 and rows 1..25, and
// nothing clips: a string past column 80 runs on to the next row.
#include <array>
#include <cstdint>
#include <string_view>

namespace tui {

// The palette's roles, named after what they colour, with the number the
// screens are described by at the end of each name. Role 1 is a colour number
// (0..7); all others are attributes. SetPalette fills them for the display.
enum class Role : uint8_t {
    MainBackground1 = 1,        // main screen background, rows 24-25, shadow of buttons on it
    DesktopFrame2 = 2,          // the double frame of the main screen and what is written on it
    PlainText3 = 3,             // text attribute after start-up and external programs; Options window
    FileLine4 = 4,              // file list line, not marked
    Value5 = 5,                 // values shown in tables: browser information row, creation counts
    FileCursor7 = 7,            // file list line under the cursor, not marked
    FieldValue8 = 8,            // field values of dialogs; Options values while edited
    EditedField9 = 9,           // text being edited in a field
    Dialog10 = 10,              // dialog windows (frame, title, inside); ordinary buttons
    BrowserMenu11 = 11,         // browser menu bar, separator and heading of the description pane
    Pressed12 = 12,             // a button held down; the cursor line of a pick list
    DefaultButton13 = 13,       // the default or selected button; prompt lines; a picked word
    MessageFrame14 = 14,        // message box frame and title
    MessageText15 = 15,         // message box text; its background is the box's inside colour
    MessageButton16 = 16,       // message box buttons
    MessageButtonPressed17 = 17,
    InfoText18 = 18,            // information text (decompression dialog, about window)
    InfoHot19 = 19,             // hot letters and emphasis in information text
    FieldBackground20 = 20,     // colour number of the black areas behind input fields
    FieldBackgroundText21 = 21, // text written on those areas
    DialogHeading22 = 22,       // boxed dialog headings; the creation window's title
    BrowserPane23 = 23,         // headings and rules of the browser's description pane
    FileMarked24 = 24,          // file list line, marked
    FileMarkedCursor25 = 25,    // file list line under the cursor, marked
    DialogButton26 = 26,        // buttons inside dialogs; radio buttons
    DialogButtonPressed27 = 27,
    Translated28 = 28,          // description text colour code 1 (translated words)
    TreeFrame29 = 29,           // frame of the creation's directory tree
    ListWindow30 = 30,          // list windows: frame, title, inside and plain lines
    TreeLine31 = 31,            // directory tree line: drawing and name
    TreeChosen32 = 32,          // name of a chosen directory
    TreeCursor33 = 33,          // name on the cursor line
    TreeChosenCursor34 = 34,    // chosen name on the cursor line
    TreeCursorBranches35 = 35,  // tree drawing on the cursor line
    ChoiceBox36 = 36,           // the group box of the analysis choice
    MarkOne37 = 37,             // file list mark column, mark state 1
    MarkTwo38 = 38,             // file list mark column, mark state 2
    TranslationWindow39 = 39,   // description text colour code 3
};

uint8_t Palette(Role role);

uint16_t CellOffset(int col, int row);
void WriteAt(int col, int row, uint8_t attr, std::string_view s);
void WritePadded(int col, int row, uint8_t attr, int leftWidth, std::string_view s, int rightWidth);
void WriteHot(int col, int row, uint8_t attr, uint8_t hotAttr, std::string_view s);
void WriteCentred(int row, uint8_t attr, std::string_view s);
void DrawFrame(int x1, int y1, int x2, int y2, uint8_t attr, int style);
void FillArea(int x1, int y1, int x2, int y2, uint8_t colour);
void HorizontalLine(int x1, int y, int x2, int style, uint8_t attr);
void VerticalLine(int x, int y1, int y2, int style, uint8_t attr);
void UnderlineCursor();
void HideCursor();
void RevealCell(int col, int row);
uint8_t InverseAttr(uint8_t attr);
uint8_t ContrastAttr(uint8_t attr, uint8_t colour);
void SetPalette();

// Decides the display kind (Mono) from the video mode the console reports (mode 7 is monochrome).
void DetectDisplay();

// Cells read back (1-based), for screens that restore or test what they drew.
uint8_t CharAt(int col, int row);
uint8_t AttrAt(int col, int row);
void PutCell(int col, int row, uint8_t ch, uint8_t attr);

}  // namespace tui

#pragma once
// Video memory to terminal bytes. The renderer remembers what the terminal
// shows and sends only the cells that changed, the colour only where it
// changes, and moves the cursor only where the next cell is not under it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/mouse.h"
#include "dos/video.h"

namespace dos::term {

// What the terminal is to show.
struct Frame {
    std::array<uint8_t, kVideoBytes> cells{};
    bool mono = false;          // video mode 7: attributes have the monochrome look
    bool cursorShown = false;   // the hardware cursor, on the screen and not hidden
    int cursorCol = 0, cursorRow = 0;
    bool cursorBlock = false;   // a tall cursor, as for insert mode, rather than a line
    bool pointerShown = false;  // the mouse pointer, drawn with its cell's attribute inverted
    int pointerCol = 0, pointerRow = 0;
};

Frame CaptureFrame(const VideoState& video, const MouseDriver& mouse);

// Terminal colours of an attribute: SGR codes of the foreground (30-37, 90-97)
// and background (40-47, 100-107), and underline.
struct Pen {
    int fg = 39, bg = 49;   // the terminal's defaults, as after a reset
    bool underline = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

Pen PenFor(uint8_t attr, bool mono);
uint8_t PointerAttr(uint8_t attr);        // the text-mode mouse pointer's inversion
std::string_view Glyph(uint8_t byte);     // UTF-8 of the code page 437 byte; 0 is a blank

class Renderer {
public:
    explicit Renderer(bool cursorShapes = true) : cursorShapes_(cursorShapes) {}

    // The bytes that take the terminal from the last frame to this one; empty when nothing changed.
    std::string Render(const Frame& frame);
    // The terminal shows something else now (start, resize, a shell ran): the next frame is
    // drawn whole on a cleared screen.
    void Invalidate() { valid_ = false; }

    // The frame as rows of text ended by line ends, for the main screen once the program ends.
    static std::string Lines(const Frame& frame);

private:
    void MoveTo(std::string& out, int col, int row);

    static constexpr uint32_t kUnknown = 0xFFFFFFFF;
    bool cursorShapes_;
    bool valid_ = false;
    bool mono_ = false;
    std::array<uint32_t, kColumns * kRows> drawn_{};   // character | attribute << 8
    Pen pen_{};
    int col_ = -1, row_ = -1;     // the terminal's cursor; -1 when not known
    int cursorShown_ = -1;        // -1 not known, 0 hidden, 1 shown
    int shape_ = -1;
};

}  // namespace dos::term

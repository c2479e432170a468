#pragma once
// End-to-end testing through a real terminal: a program started in a pty of
// 80 x 25 with TERM=xterm-256color, keys and SGR mouse reports written to it,
// and what it draws read back through libvterm.
//
// Columns and rows are 1-based, as the screens count them. Colours are
// palette indices (0-7 the ANSI colours, 8-15 the bright ones, -1 the
// terminal's default) or RGB as libvterm's palette shows them.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A terminal emulator fed with bytes; no process behind it.
class VirtualTerminal {
public:
    explicit VirtualTerminal(int cols = 80, int rows = 25);
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    void Feed(std::string_view bytes);
    void Resize(int cols, int rows);

    std::string CellText(int row) const;          // the row as UTF-8, blanks kept
    std::string CellChar(int col, int row) const; // one cell as UTF-8
    std::string ScreenText() const;               // every row, each ended by '\n'
    int CellFg(int col, int row) const;
    int CellBg(int col, int row) const;
    Rgb CellFgRgb(int col, int row) const;
    Rgb CellBgRgb(int col, int row) const;
    bool CellUnderline(int col, int row) const;
    bool CursorVisible() const { return cursorVisible_; }
    int CursorCol() const;
    int CursorRow() const;
    bool AltScreen() const { return altScreen_; }
    int Bells() const { return bells_; }
    // Where the terminal's answers to queries go (the program's input).
    std::function<void(std::string_view)> onReply;

private:
    struct Callbacks;
    VTerm* vt_;
    VTermScreen* screen_;
    int cols_, rows_;
    bool cursorVisible_ = true, altScreen_ = false;
    int bells_ = 0;
    std::string pendingUtf8_;   // the start of a character whose last bytes have not come yet
};

// A program in a pty, its screen read through a VirtualTerminal.
class TerminalSession {
public:
    TerminalSession() = default;
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // env: "NAME=value" entries over the inherited environment, in which TERM is
    // xterm-256color and NO_COLOR and COLORTERM are unset; "NAME" alone unsets NAME.
    bool Start(const std::string& program, const std::vector<std::string>& args = {},
               const std::vector<std::string>& env = {}, const std::string& cwd = {});

    void SendKeys(std::string_view bytes);
    // SGR mouse reports; button 0 left, 1 middle, 2 right.
    void MouseDown(int col, int row, int button = 0);
    void MouseUp(int col, int row, int button = 0);
    void MouseDrag(int col, int row, int button = 0);
    void MouseMove(int col, int row);   // no button held: moves the pointer off a cell to read it
    void Click(int col, int row, int button = 0, int holdMs = 30);
    void Resize(int cols, int rows);

    bool WaitForText(std::string_view text, int timeoutMs = 5000);
    bool WaitUntil(const std::function<bool(const VirtualTerminal&)>& done, int timeoutMs = 5000);

    std::string CellText(int row);
    std::string ScreenText();
    int CellFg(int col, int row);
    int CellBg(int col, int row);
    Rgb CellFgRgb(int col, int row);
    Rgb CellBgRgb(int col, int row);
    // Runs f on the terminal with the reader held off, for several reads at once.
    void Inspect(const std::function<void(const VirtualTerminal&)>& f);

    std::string Output();                  // every byte the program wrote
    bool TtyCooked();                      // the pty's line modes: canonical with echo
    void Signal(int signo);
    bool WaitForExit(int timeoutMs = 5000);
    void Stop();                           // SIGTERM, then SIGKILL if it lingers
    int ExitCode();                        // exit status, 128 + signal, -1 while it runs
    pid_t Pid() const { return pid_; }

private:
    void Read();
    void Write(std::string_view bytes);
    void Mouse(int code, int col, int row, char final);
    void Reap(bool wait);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::unique_ptr<VirtualTerminal> terminal_;
    std::string output_;
    std::thread reader_;
    bool stopping_ = false;
    bool drained_ = false;   // the program has ended and all it wrote has been read
    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace e2e

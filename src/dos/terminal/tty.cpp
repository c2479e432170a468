// The user's terminal as the machine: /dev/tty in raw mode on the alternate
// screen, video memory sent through the renderer, keys and mouse reports
// through the input decoder.
#include <poll.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dos/backend.h"
#include "dos/host_clock.h"
#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "dos/terminal.h"
#include "dos/terminal/capabilities.h"
#include "dos/terminal/cursor_report.h"
#include "dos/terminal/frame_pace.h"
#include "dos/terminal/delivery.h"
#include "dos/terminal/input_decoder.h"
#include "dos/terminal/poll_wait.h"
#include "dos/terminal/renderer.h"
#include "dos/terminal/signals.h"
#include "dos/video.h"

namespace dos {
namespace {

constexpr int kEscWaitMs = 50;     // a lone ESC: no further byte within this time
constexpr int kBellGapMs = 200;
// A window tests its buttons and mouse areas one after another, each test a
// poll or a look at what the pass's poll brought: a change of the buttons
// stays in view for this many of them, enough for every test of the busiest
// window to see it.
constexpr int kHeldPolls = 24;

// Alternate screen, cursor hidden, mouse presses, drags and releases in SGR
// form, Alt sent as an ESC prefix (xterm's own settings saved first), and
// Ctrl+Enter told apart from Enter where the terminal can.
constexpr std::string_view kEnterRaw =
    "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?1036;1039s\x1b[?1036h\x1b[?1039h\x1b[>4;1m";

std::string LeaveRawBytes(bool cursorShapes) {
    std::string out = "\x1b[0m";
    if (cursorShapes) out += "\x1b[0 q";
    out += "\x1b[>4m\x1b[?1036;1039r\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1049l\x1b[?25h";
    return out;
}

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

class TerminalBackend final : public Backend {
public:
    TerminalBackend(int fd, const termios& cooked, const TerminalOptions& options, const term::TerminalTraits& traits)
        : fd_(fd), cooked_(cooked), bell_(options.bell), leave_(LeaveRawBytes(traits.cursorShapes)),
          renderer_(traits.cursorShapes) {
        term::InstallSignalHandlers(fd_, cooked_, leave_);
        EnterRaw();
    }
    ~TerminalBackend() override;

    bool Pump(int waitMs) override { return PumpFor(waitMs, false); }
    // The program read the clock: a timed screen, whose polls keep their pace.
    uint64_t Milliseconds() override { return lastClockRead_ = HostMilliseconds(); }
    void Sleep(int ms) override;
    void Beep(int frequency, int ms) override;
    void Wall(int64_t& seconds, int& hundredths) override {
        lastClockRead_ = HostMilliseconds();
        HostWall(seconds, hundredths);
    }
    void DrainInput() override;
    bool WantsFrame() override {
        return term::FrameDue({.sinceFrameMs = HostMilliseconds() - lastFrame_, .inputSinceFrame = inputSinceFrame_});
    }
    void Looked() override {
        if (held_ > 0) --held_;
    }

    void Stop(bool keepLastFrame, bool eraseCommandRow = false);
    void SetStartRow(int row) { startRow_ = row; }
    void Release();
    void Reclaim();

private:
    bool Live() const { return !released_ && !stopped_ && !gone_; }
    void EnterRaw();
    void CheckSize();
    bool PumpFor(int waitMs, bool exact);
    void Receive(int waitMs);
    bool Dispatch(bool all = false);
    void DropWhileSmall();
    bool Present();   // true when something changed on the screen
    bool PresentWhenDue(bool mayBlock);   // true when a frame is sent, or one waits for its turn
    void Send(std::string_view bytes);

    int fd_;
    termios cooked_;
    bool bell_;
    std::string leave_;
    term::Renderer renderer_;
    term::InputDecoder decoder_;
    std::deque<term::InputEvent> events_;   // decoded, not yet given to the keyboard and mouse
    int held_ = 0;                          // polls before events after a press or release go on
    uint64_t lastActivity_ = HostMilliseconds(), lastClockRead_ = 0;
    uint64_t lastFrame_ = 0;
    bool inputSinceFrame_ = false, framePending_ = false;
    std::chrono::steady_clock::time_point pumpEnd_ = std::chrono::steady_clock::now();
    uint64_t escDeadline_ = 0;
    bool small_ = false, smallBeeped_ = false;
    bool released_ = false, stopped_ = false, gone_ = false;
    bool belled_ = false;
    uint64_t lastBell_ = 0;
    int startRow_ = 0;   // 1-based row of the cursor when the program started; 0 unknown
};

TerminalBackend* running = nullptr;

TerminalBackend::~TerminalBackend() {
    Stop(false);
    if (running == this) running = nullptr;
}

void TerminalBackend::EnterRaw() {
    termios raw = cooked_;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Armed first: a signal between the two would leave the terminal raw.
    term::RestoreOnSignal(true);
    tcsetattr(fd_, TCSADRAIN, &raw);
    Send(kEnterRaw);
    CheckSize();
}

// Any resize redraws everything; under 80 x 25 a notice takes the place of the screen.
void TerminalBackend::CheckSize() {
    winsize ws{};
    int cols = kColumns, rows = kRows;
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols = ws.ws_col;
        rows = ws.ws_row;
    }
    renderer_.Invalidate();
    const bool wasSmall = small_;
    small_ = cols < kColumns || rows < kRows;
    if (small_) {
        if (!wasSmall) smallBeeped_ = false;
        std::string notice = "\x1b[0m\x1b[?25l\x1b[2J\x1b[H";
        notice += cols >= 34 ? "Agrandissez le terminal à 80 x 25" : "80 x 25";
        Send(notice);
    }
}

void TerminalBackend::Send(std::string_view bytes) {
    while (!bytes.empty() && !gone_) {
        ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd_, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            gone_ = true;
        }
    }
}

// Reads what the terminal sent, waiting up to waitMs for it (less while an ESC
// waits to be told apart from a sequence), and decodes it.
void TerminalBackend::Receive(int waitMs) {
    int timeout = std::max(waitMs, 0);
    if (decoder_.Pending()) {
        uint64_t now = HostMilliseconds();
        timeout = std::min<int64_t>(timeout, escDeadline_ > now ? static_cast<int64_t>(escDeadline_ - now) : 0);
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {term::ResizeFd(), POLLIN, 0}};
    int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout);
    std::vector<term::InputEvent> batch;
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        char buffer[4096];
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            decoder_.Feed({buffer, static_cast<size_t>(n)}, batch);
            escDeadline_ = HostMilliseconds() + kEscWaitMs;
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            gone_ = true;   // hung up
        }
    } else if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
        gone_ = true;
    }
    if (decoder_.Pending() && HostMilliseconds() >= escDeadline_) decoder_.Expire(batch);
    events_.insert(events_.end(), batch.begin(), batch.end());
}

// A press or release is held for a few polls before what follows it, as a
// hand holds a button, so that a program reading the driver's state sees it
// even when the release came in the same read.
bool TerminalBackend::Dispatch(bool all) {
    if (term::TakeResize()) CheckSize();
    if (small_) {
        DropWhileSmall();
        return false;
    }
    if (held_ > 0 && !all) return false;
    bool any = false;
    while (!events_.empty()) {
        term::InputEvent e = events_.front();
        events_.pop_front();
        any = true;
        if (term::Deliver(e) && !all) {
            held_ = kHeldPolls;
            break;
        }
    }
    return any;
}

// Keys and clicks behind the notice would act on a screen the user cannot
// see: they are dropped, with one beep while the notice shows.
void TerminalBackend::DropWhileSmall() {
    bool pressed = false;
    for (const term::InputEvent& e : events_)
        pressed |= e.kind == term::InputEvent::Kind::Key || (e.buttons & ~Mouse().buttons) != 0;
    events_.clear();
    if (pressed && !smallBeeped_) {
        smallBeeped_ = true;
        Beep(0, 0);
    }
}

bool TerminalBackend::Present() {
    if (term::TakeResize()) CheckSize();
    if (small_ || !Live()) return false;
    std::string out = renderer_.Render(term::CaptureFrame(Video(), Mouse()));
    if (out.empty()) return false;
    Send(out);
    return true;
}

bool TerminalBackend::PresentWhenDue(bool mayBlock) {
    const uint64_t now = HostMilliseconds();
    if (!term::FrameDue({.sinceFrameMs = now - lastFrame_, .inputSinceFrame = inputSinceFrame_, .mayBlock = mayBlock})) {
        framePending_ = true;   // the screen may have changed: it goes out at its turn
        return true;
    }
    lastFrame_ = now;
    inputSinceFrame_ = framePending_ = false;
    return Present();
}

bool TerminalBackend::PumpFor(int waitMs, bool exact) {
    // Without its terminal the program can do nothing more; it ends as a hang-up ends it.
    if (gone_ && !stopped_) kill(getpid(), SIGHUP);
    if (!Live()) {
        if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        return false;
    }
    if (held_ > 0) --held_;
    const bool worked = std::chrono::steady_clock::now() - pumpEnd_ >= std::chrono::microseconds(term::kWorkUs);
    Receive(0);
    bool arrived = Dispatch();
    if (arrived) inputSinceFrame_ = true;
    if (PresentWhenDue(waitMs > 0) || worked || arrived) lastActivity_ = HostMilliseconds();
    if (!arrived && waitMs > 0 && Live() && held_ == 0) {
        const uint64_t now = HostMilliseconds();
        Receive(term::PollWait({.requestedMs = waitMs, .exact = exact,
                                .buttonHeld = Mouse().buttons != 0 || decoder_.Pending(),
                                .sinceActivityMs = now - lastActivity_, .sinceClockReadMs = now - lastClockRead_}));
        arrived = Dispatch();
        if (arrived) {
            lastActivity_ = HostMilliseconds();
            inputSinceFrame_ = true;
        }
    }
    pumpEnd_ = std::chrono::steady_clock::now();
    return arrived;
}

void TerminalBackend::Sleep(int ms) {
    uint64_t end = HostMilliseconds() + static_cast<uint64_t>(std::max(ms, 0));
    for (uint64_t now = HostMilliseconds(); now < end; now = HostMilliseconds())
        PumpFor(static_cast<int>(end - now), true);
}

void TerminalBackend::Beep(int, int) {
    if (!bell_ || !Live()) return;
    uint64_t now = HostMilliseconds();
    if (belled_ && now - lastBell_ < kBellGapMs) return;
    belled_ = true;
    lastBell_ = now;
    Send("\a");
}

void TerminalBackend::DrainInput() {
    if (!Live()) return;
    Receive(0);
    Dispatch(true);
}

void TerminalBackend::Stop(bool keepLastFrame, bool eraseCommandRow) {
    if (stopped_) return;
    if (!released_ && !gone_) {
        std::string out = leave_;
        if (keepLastFrame) out += term::Renderer::Lines(term::CaptureFrame(Video(), Mouse()));
        if (eraseCommandRow && startRow_ > 1) out += "\x1b[" + std::to_string(startRow_ - 1) + ";1H\x1b[2K";
        Send(out);
        tcsetattr(fd_, TCSADRAIN, &cooked_);
    }
    stopped_ = true;
    term::RemoveSignalHandlers();
    close(fd_);
}

void TerminalBackend::Release() {
    if (!Live()) return;
    // What the program wrote for the shell ("type EXIT to come back") stays
    // on the main screen above the shell's prompt, as it would on DOS.
    Send(leave_ + term::Renderer::Lines(term::CaptureFrame(Video(), Mouse())));
    tcsetattr(fd_, TCSADRAIN, &cooked_);
    term::RestoreOnSignal(false);
    released_ = true;
}

void TerminalBackend::Reclaim() {
    if (!released_ || stopped_) return;
    released_ = false;
    EnterRaw();
}

void StopAtExit() { StopTerminal(false); }

}  // namespace

bool StartTerminal(const TerminalOptions& options) {
    if (running) return true;
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    termios cooked;
    if (tcgetattr(fd, &cooked) != 0) {
        close(fd);
        return false;
    }
    static const bool registered = std::atexit(StopAtExit) == 0;
    (void)registered;

    std::optional<term::CursorCell> start;
    if (options.startAtCursor) start = term::AskCursorPosition(fd, 300);
    auto traits = term::TraitsOf(Env("TERM"), Env("NO_COLOR"), Env("COLORTERM"));
    Video().mode = options.monochrome || !traits.colour ? 7 : 3;
    Mouse().installed = true;
    auto backend = std::make_unique<TerminalBackend>(fd, cooked, options, traits);
    if (start) {
        backend->SetStartRow(start->row);
        Video().cursorRow = std::min(start->row, kRows) - 1;
        Video().cursorCol = std::min(start->col, kColumns) - 1;
    }
    running = backend.get();
    SetMachine(std::move(backend));
    return true;
}

namespace {

void StopRunning(bool keepLastFrame, bool eraseCommandRow) {
    TerminalBackend* terminal = running;
    if (!terminal) return;
    terminal->Stop(keepLastFrame, eraseCommandRow);
    if (&Machine() == terminal) SetMachine(nullptr);
    running = nullptr;
}

}  // namespace

void StopTerminal(bool keepLastFrame) { StopRunning(keepLastFrame, false); }

void StopTerminalEraseCommandRow() { StopRunning(false, true); }

void ReleaseTerminal() {
    if (running) running->Release();
}

void ReclaimTerminal() {
    if (running) running->Reclaim();
}

}  // namespace dos

/*
 * Runs a program on a pseudo-terminal and keeps its screen in a libvterm emulator that tests can
 * question. Start forks the program and a reader thread; the thread feeds each piece of output to
 * VirtualTerminal, collects the exit status and wakes the waiting test through changed_. The
 * emulator's own answers go back to the program as if typed. mutex_ guards the screen, the raw
 * output and the exit state between the two threads. Stop, also called by the destructor, ends the
 * program, then the thread, and closes the descriptors last.
 */
#include "vterm_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <vterm.h>

extern char** environ;

namespace e2e {
namespace {

// Shifts bind tighter than & and |, so no brackets are needed around them. "╔", U+2554, takes the
// third branch and gives E2 95 94.
void AppendUtf8(std::string& out, uint32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | u >> 6);
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | u >> 12);
        out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | u >> 18);
        out += static_cast<char>(0x80 | (u >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Without a "=", find returns npos and the whole entry is the name; Start relies on this for
// entries that only remove a variable.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

// The functions libvterm calls back, with the VirtualTerminal passed as `user`, and helpers that
// need libvterm's types.
struct VirtualTerminal::Callbacks {
    static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
        auto* t = static_cast<VirtualTerminal*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) t->cursorVisible_ = value->boolean;
        if (prop == VTERM_PROP_ALTSCREEN) t->altScreen_ = value->boolean;
        return 1;
    }
    static int Bell(void* user) {
        ++static_cast<VirtualTerminal*>(user)->bells_;
        return 1;
    }
    // Replies to queries from the program, such as the cursor position. This runs inside Feed, so
    // on the reader thread with the session's mutex_ held.
    static void Output(const char* bytes, size_t size, void* user) {
        auto* t = static_cast<VirtualTerminal*>(user);
        if (t->onReply) t->onReply({bytes, size});
    }
    // Callers count from 1 with the column first, libvterm from 0 with the row first: column 5,
    // row 7 becomes {6, 4}.
    static VTermScreenCell Cell(const VirtualTerminal& t, int col, int row) {
        VTermScreenCell cell{};
        VTermPos pos{row - 1, col - 1};
        vterm_screen_get_cell(t.screen_, pos, &cell);
        return cell;
    }
    // The palette index, -1 for the terminal's default colour, -2 for a direct RGB value. The
    // default is tested first, since libvterm marks it by a flag on top of the colour's type.
    static int Index(const VTermColor& c, bool foreground) {
        if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
        return VTERM_COLOR_IS_INDEXED(&c) ? c.indexed.idx : -2;
    }
    // Takes the colour by value because the conversion overwrites it in place.
    static Rgb ToRgb(const VirtualTerminal& t, VTermColor c) {
        vterm_screen_convert_color_to_rgb(t.screen_, &c);
        return {c.rgb.red, c.rgb.green, c.rgb.blue};
    }
};

VirtualTerminal::VirtualTerminal(int cols, int rows) : cols_(cols), rows_(rows) {
    // Static because libvterm keeps the pointer and not a copy.
    static const VTermScreenCallbacks callbacks = {
        nullptr, nullptr, nullptr, &Callbacks::SetTermProp, &Callbacks::Bell, nullptr, nullptr, nullptr,
    };
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &Callbacks::Output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // Without this libvterm has no second buffer and refuses the switch, and altScreen_ would stay
    // false.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

// The screen belongs to vt_ and goes with it.
VirtualTerminal::~VirtualTerminal() { vterm_free(vt_); }

// libvterm misreads a UTF-8 character whose bytes arrive in two writes (seen
// as stray U+FFFD and shifted rows), while a pty read may end anywhere: an
// unfinished last character waits for the next bytes.
void VirtualTerminal::Feed(std::string_view bytes) {
    // With "é", C3 A9, cut after C3: the lead byte announces 2 bytes, only 1 is there, so C3 is
    // held back and put before the next piece.
    std::string data = pendingUtf8_ + std::string(bytes);
    pendingUtf8_.clear();
    // Three bytes back are enough: the longest character has four, and with its lead byte four
    // back it is complete.
    for (size_t back = 1; back <= 3 && back <= data.size(); ++back) {
        const auto c = static_cast<unsigned char>(data[data.size() - back]);
        if ((c & 0xC0) == 0x80) continue;   // a continuation byte: look further back
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back) {
            pendingUtf8_ = data.substr(data.size() - back);
            data.resize(data.size() - back);
        }
        break;
    }
    vterm_input_write(vt_, data.data(), data.size());
    vterm_screen_flush_damage(screen_);
}

// Changes the emulator only; the program learns of a new size through TerminalSession::Resize.
void VirtualTerminal::Resize(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    vterm_set_size(vt_, rows, cols);
}

std::string VirtualTerminal::CellChar(int col, int row) const {
    VTermScreenCell cell = Callbacks::Cell(*this, col, row);
    std::string out;
    // A cell never written reads as a space, so the texts to its right keep their distance.
    if (cell.chars[0] == 0) return " ";
    // A cell can hold a character and its combining marks. 0xFFFFFFFF marks the second half of a
    // wide character and yields an empty string, so the character is counted once.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0 && cell.chars[i] != 0xFFFFFFFF; ++i)
        AppendUtf8(out, cell.chars[i]);
    return out;
}

// The result is UTF-8: behind a character such as "é", a byte offset in it is no longer a column.
std::string VirtualTerminal::CellText(int row) const {
    std::string out;
    for (int col = 1; col <= cols_; ++col) out += CellChar(col, row);
    return out;
}

// The line end after each row keeps a search from matching across two rows.
std::string VirtualTerminal::ScreenText() const {
    std::string out;
    for (int row = 1; row <= rows_; ++row) out += CellText(row) + '\n';
    return out;
}

int VirtualTerminal::CellFg(int col, int row) const { return Callbacks::Index(Callbacks::Cell(*this, col, row).fg, true); }
int VirtualTerminal::CellBg(int col, int row) const { return Callbacks::Index(Callbacks::Cell(*this, col, row).bg, false); }
Rgb VirtualTerminal::CellFgRgb(int col, int row) const { return Callbacks::ToRgb(*this, Callbacks::Cell(*this, col, row).fg); }
Rgb VirtualTerminal::CellBgRgb(int col, int row) const { return Callbacks::ToRgb(*this, Callbacks::Cell(*this, col, row).bg); }
bool VirtualTerminal::CellUnderline(int col, int row) const {
    return Callbacks::Cell(*this, col, row).attrs.underline != 0;
}

int VirtualTerminal::CursorCol() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}

int VirtualTerminal::CursorRow() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

TerminalSession::~TerminalSession() { Stop(); }

// True means only that the program was forked. A working directory that cannot be entered shows
// later as exit code 126, a program that cannot be run as 127.
bool TerminalSession::Start(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& env, const std::string& cwd) {
    std::vector<std::string> entries;
    // Inherited variables that would change the colours or the size are left out, so that results
    // do not depend on where the tests run.
    for (char** e = environ; *e; ++e) {
        std::string entry = *e, name = NameOf(entry);
        if (name != "TERM" && name != "NO_COLOR" && name != "COLORTERM" && name != "LINES" && name != "COLUMNS")
            entries.push_back(entry);
    }
    entries.push_back("TERM=xterm-256color");
    for (const auto& over : env) {
        std::string name = NameOf(over);
        // "TERM=vt100" replaces the entry above; a bare "NO_COLOR" would only remove one.
        std::erase_if(entries, [&](const std::string& e) { return NameOf(e) == name; });
        if (over.find('=') != std::string::npos) entries.push_back(over);
    }
    // These pointers lead into entries, path and argCopy, which must not change from here on. All
    // is built before the fork, because another session's reader thread may be running and the
    // child must not allocate memory.
    std::vector<char*> envp, argv;
    for (auto& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    argv.push_back(path.data());
    std::vector<std::string> argCopy = args;
    for (auto& a : argCopy) argv.push_back(a.data());
    argv.push_back(nullptr);

    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return false;
    // Keeps both ends out of programs started later; dup2 gives the child copies without this
    // flag. The parent holds the slave open, so TtyCooked can still ask for its modes after the
    // program has ended.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        // The program starts as from a login shell, whatever the test runner ignores or blocks.
        for (int signo = 1; signo < NSIG; ++signo) signal(signo, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // Only the leader of a session without a terminal can take one as its controlling
        // terminal, so this comes before TIOCSCTTY.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, 0);
        dup2(slave_, 1);
        dup2(slave_, 2);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execve(path.c_str(), argv.data(), envp.data());
        // Not exit(): the child must not run the test runner's exit handlers or flush its copied
        // buffers.
        _exit(127);
    }
    // Both must be in place before the thread starts, as Read uses them with the first bytes.
    terminal_ = std::make_unique<VirtualTerminal>();
    terminal_->onReply = [this](std::string_view reply) { Write(reply); };
    reader_ = std::thread(&TerminalSession::Read, this);
    return true;
}

// Called with mutex_ held. Once status_ is set the pid is not waited for again, as the system may
// have given it to another process.
void TerminalSession::Reap(bool wait) {
    if (pid_ <= 0 || status_ >= 0) return;
    int st = 0;
    if (waitpid(pid_, &st, wait ? 0 : WNOHANG) != pid_) return;
    // An exit code stays as it is; a death by signal becomes 128 plus its number, so SIGKILL, 9,
    // gives 137.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

void TerminalSession::Read() {
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        // Polls without the lock, so tests can look at the screen meanwhile. The 20 ms limit lets
        // the loop notice the program's end and stopping_ when no output comes.
        int ready = poll(&p, 1, 20);
        std::lock_guard lock(mutex_);
        if (ready > 0 && (p.revents & POLLIN)) {
            char buffer[8192];
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                output_.append(buffer, static_cast<size_t>(n));
                terminal_->Feed({buffer, static_cast<size_t>(n)});
            }
        } else {
            Reap(false);
            // Nothing more to read and the program has ended: its last bytes are in.
            if (stopping_ || (ready == 0 && status_ >= 0)) drained_ = true;
            if (stopping_) {
                changed_.notify_all();
                return;
            }
        }
        // Also after an idle round, so a waiting condition that depends on something outside the
        // screen is tried again about every 20 ms.
        changed_.notify_all();
    }
}

// Takes no lock: the reader thread comes here from Feed with mutex_ already held. A short write
// goes on with the rest; an error other than EINTR or EAGAIN drops it.
void TerminalSession::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
        else if (n < 0 && errno != EINTR && errno != EAGAIN) return;
    }
}

void TerminalSession::SendKeys(std::string_view bytes) { Write(bytes); }

// The SGR form of a mouse report: "M" ends a press or a motion, "m" a release.
void TerminalSession::Mouse(int code, int col, int row, char final) {
    Write("\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" + std::to_string(row) + final);
}

void TerminalSession::MouseDown(int col, int row, int button) { Mouse(button, col, row, 'M'); }
void TerminalSession::MouseUp(int col, int row, int button) { Mouse(button, col, row, 'm'); }
// 32 marks a motion and is added to the button; 35 below is 32 + 3, a motion with no button held.
void TerminalSession::MouseDrag(int col, int row, int button) { Mouse(32 + button, col, row, 'M'); }
void TerminalSession::MouseMove(int col, int row) { Mouse(35, col, row, 'M'); }

// With holdMs 0 both reports follow at once, and the program may get them in a single read.
void TerminalSession::Click(int col, int row, int button, int holdMs) {
    MouseDown(col, row, button);
    if (holdMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    MouseUp(col, row, button);
}

void TerminalSession::Resize(int cols, int rows) {
    // Held over both changes, so that output drawn for the new size is not fed to an emulator
    // still at the old one.
    std::lock_guard lock(mutex_);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
    terminal_->Resize(cols, rows);
}

// `done` runs with mutex_ held: it must use the terminal it is given and not call the session's
// own locking methods such as ScreenText. After the deadline it gets one last try.
bool TerminalSession::WaitUntil(const std::function<bool(const VirtualTerminal&)>& done, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(mutex_);
    while (!done(*terminal_)) {
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) return done(*terminal_);
    }
    return true;
}

bool TerminalSession::WaitForText(std::string_view text, int timeoutMs) {
    return WaitUntil([&](const VirtualTerminal& t) { return t.ScreenText().find(text) != std::string::npos; },
                     timeoutMs);
}

// For several checks on one unchanged screen; the rule for WaitUntil's condition holds for `f`
// too.
void TerminalSession::Inspect(const std::function<void(const VirtualTerminal&)>& f) {
    std::lock_guard lock(mutex_);
    f(*terminal_);
}

std::string TerminalSession::CellText(int row) {
    std::lock_guard lock(mutex_);
    return terminal_->CellText(row);
}

std::string TerminalSession::ScreenText() {
    std::lock_guard lock(mutex_);
    return terminal_->ScreenText();
}

int TerminalSession::CellFg(int col, int row) {
    std::lock_guard lock(mutex_);
    return terminal_->CellFg(col, row);
}

int TerminalSession::CellBg(int col, int row) {
    std::lock_guard lock(mutex_);
    return terminal_->CellBg(col, row);
}

Rgb TerminalSession::CellFgRgb(int col, int row) {
    std::lock_guard lock(mutex_);
    return terminal_->CellFgRgb(col, row);
}

Rgb TerminalSession::CellBgRgb(int col, int row) {
    std::lock_guard lock(mutex_);
    return terminal_->CellBgRgb(col, row);
}

std::string TerminalSession::Output() {
    std::lock_guard lock(mutex_);
    return output_;
}

// Both line editing and echo must be on; a program reading single keys switches them off.
bool TerminalSession::TtyCooked() {
    termios t{};
    if (tcgetattr(slave_, &t) != 0) return false;
    return (t.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
}

// Reaps first, so that no signal goes to a pid already collected.
void TerminalSession::Signal(int signo) {
    std::lock_guard lock(mutex_);
    Reap(false);
    if (pid_ > 0 && status_ < 0) kill(pid_, signo);
}

// Waits for the exit and for the last output to be read. After the deadline the exit alone counts,
// and Output may then still lack its end.
bool TerminalSession::WaitForExit(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(mutex_);
    while (!(status_ >= 0 && drained_)) {
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) return status_ >= 0;
    }
    return true;
}

int TerminalSession::ExitCode() {
    std::lock_guard lock(mutex_);
    Reap(false);
    return status_;
}

void TerminalSession::Stop() {
    // Nothing was started, or Stop has already run: the destructor may come after it.
    if (pid_ <= 0) return;
    if (ExitCode() < 0) {
        Signal(SIGTERM);
        if (!WaitForExit(2000)) {
            Signal(SIGKILL);
            WaitForExit(2000);
        }
    }
    // The thread must be gone before master_ is closed, since it polls it. The lock is released
    // before join because Read needs it to see stopping_.
    if (reader_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        reader_.join();
    }
    {
        std::lock_guard lock(mutex_);
        // Waits for a process not collected so far, so that none is left as a zombie; with status_
        // set it does nothing.
        Reap(true);
    }
    close(master_);
    close(slave_);
    master_ = slave_ = -1;
    pid_ = -1;
}

}  // namespace e2e

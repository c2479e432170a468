#include "dos/exec.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dos/backend.h"
#include "dos/codepage.h"
#include "dos/console.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "dos/host_fs.h"
#include "dos/keyboard.h"
#include "dos/spawn.h"
#include "dos/terminal.h"
#include "dos/words.h"

namespace dos {
namespace {

std::function<int(ChildCall&)>& Recorder() {
    static std::function<int(ChildCall&)> recorder;
    return recorder;
}

// The host file of a program: an existing, executable ELF binary or "#!" script.
std::string ProgramHostPath(std::string_view dosProgram) {
    Resolved r;
    if (Resolve(dosProgram, r) != kOk || !r.exists) return "";
    struct stat st{};
    if (stat(r.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(r.host.c_str(), X_OK) != 0) return "";
    char magic[4] = {};
    std::ifstream(r.host, std::ios::binary).read(magic, sizeof magic);
    bool elf = std::string_view(magic, 4) == "\x7f" "ELF";
    bool script = magic[0] == '#' && magic[1] == '!';
    return elf || script ? r.host : "";
}

std::string CurrentHostDirectory() { return HostPath(CurrentDirectory()); }

constexpr std::chrono::milliseconds kDrainAfterExit{200};

struct Command {
    std::vector<std::string> argv, env;
};

int ExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 255;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 255;
    return ExitCode(status);
}

// The process groups of the children being run, for the exit and the
// signal handlers; 0 is a free slot.
volatile sig_atomic_t runningGroups[8] = {};

void NoteGroup(pid_t group, bool running) {
    for (auto& slot : runningGroups)
        if (slot == (running ? 0 : group)) {
            slot = running ? group : 0;
            return;
        }
}

// A started child whose group is ended, and the child reaped, however the
// run ends: normally, stopped, or the caller unwinding.
struct ChildGuard {
    pid_t pid = -1;
    int subreaper = 0;
    // Called before the spawn: what the child leaves behind when it ends is
    // handed to us rather than to init, to be ended and reaped with its group.
    void Prepare() {
        static const bool atExit = std::atexit(EndChildGroups) == 0;
        (void)atExit;
        prctl(PR_GET_CHILD_SUBREAPER, &subreaper);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    void Start(pid_t started) {
        pid = started;
        if (pid > 0) NoteGroup(pid, true);
    }
    void End() {
        if (pid > 0) {
            EndChildGroup(pid);
            NoteGroup(pid, false);
            pid = -1;
        }
        prctl(PR_SET_CHILD_SUBREAPER, subreaper);
    }
    ~ChildGuard() { End(); }
};

struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    void Close() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
};

}  // namespace

std::string Utf8Stream::Feed(std::string_view bytes) {
    std::string data = pending_ + std::string(bytes);
    pending_.clear();
    // Hold back a sequence whose lead byte has come without all its continuation bytes.
    size_t keep = data.size();
    for (size_t back = 1; back <= 3 && back <= data.size(); ++back) {
        auto b = static_cast<unsigned char>(data[data.size() - back]);
        if ((b & 0xC0) == 0x80) continue;
        if (static_cast<size_t>(Utf8Length(b)) > back) keep = data.size() - back;
        break;
    }
    pending_ = data.substr(keep);
    return Utf8ToCp437(std::string_view(data).substr(0, keep));
}

void SetChildRecorder(std::function<int(ChildCall&)> recorder) { Recorder() = std::move(recorder); }

void EndChildGroup(pid_t group) {
    if (group <= 0) return;
    // Our children in the group, the leader and the orphans handed to us, are
    // reaped as they end, so that the group empties.
    auto reap = [group](int options) {
        for (;;) {
            pid_t got = waitpid(-group, nullptr, options);
            if (got > 0) continue;
            if (got < 0 && errno == EINTR) continue;
            return;
        }
    };
    if (kill(-group, SIGTERM) == 0) {
        kill(-group, SIGCONT);   // a stopped process takes its TERM too
        timespec start{}, now{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        for (;;) {
            reap(WNOHANG);
            if (kill(-group, 0) != 0) break;
            clock_gettime(CLOCK_MONOTONIC, &now);
            long elapsedMs = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
            if (elapsedMs >= kGroupGraceMs) {
                kill(-group, SIGKILL);
                break;
            }
            timespec pause{0, 10'000'000};
            nanosleep(&pause, nullptr);
        }
    }
    reap(0);
}

void EndChildGroups() {
    int saved = errno;
    for (auto& slot : runningGroups) {
        pid_t group = slot;
        if (group > 0) EndChildGroup(group);
        slot = 0;
    }
    errno = saved;
}

std::vector<std::string> ChildArguments(std::string_view tail) {
    std::vector<std::string> args;
    for (size_t i = 0; i < tail.size();) {
        while (i < tail.size() && IsBlank(tail[i])) ++i;
        size_t end = i;
        while (end < tail.size() && !IsBlank(tail[end])) ++end;
        if (end > i) args.emplace_back(tail.substr(i, end - i));
        i = end;
    }
    for (auto& arg : args) {
        bool drive = arg.size() >= 2 && arg[1] == ':' && DriveExists(arg[0]);
        if (!drive && arg.find('\\') == std::string::npos) continue;
        Resolved r;
        std::string host;
        if (Resolve(arg, r) == kOk) {
            host = r.host;
        } else {
            // A pattern for the child to match: its directory resolved, the pattern as typed.
            size_t cut = arg.find_last_of("\\:");
            std::string name = arg.substr(cut + 1);
            if (name.find_first_of("*?") == std::string::npos) continue;
            if (Resolve(arg.substr(0, cut + 1), r) != kOk || !r.exists) continue;
            host = (r.host == "/" ? "/" : r.host + "/") + name;
        }
        if (arg.ends_with("\\") && !host.ends_with("/")) host += '/';
        arg = host;
    }
    return args;
}

int RunChild(std::string_view dosProgram, std::string_view commandTail, const std::function<bool()>& askStop) {
    if (auto& recorder = Recorder()) {
        ChildCall call{std::string(dosProgram), std::string(commandTail), CurrentDirectory()};
        return recorder(call);
    }
    std::string program = ProgramHostPath(dosProgram);
    if (program.empty()) return kChildNotFound;

    Command exec;
    exec.argv.push_back(program);
    // A file of a CD image reaches the child as a host copy, removed when the child ends.
    ImageCopies copies;
    for (auto& a : ChildArguments(commandTail)) {
        std::string arg = copies.HostFileFor(a);
        if (arg.empty()) return kChildNotStarted;
        exec.argv.push_back(std::move(arg));
    }
    std::string workDir = CurrentHostDirectory();
    if (InImage(workDir)) workDir = copies.Directory().empty() ? "/" : copies.Directory();
    // The pty is shown by a plain teletype: no escape sequences, please.
    exec.env = HostEnvironment({{"TERM", "dumb"}});

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int masterFd = -1, slaveFd = -1;
    if (openpty(&masterFd, &slaveFd, nullptr, nullptr, &size) != 0) return kChildNotStarted;
    Fd master(masterFd), slave(slaveFd);
    fcntl(master.fd, F_SETFD, FD_CLOEXEC);
    fcntl(slave.fd, F_SETFD, FD_CLOEXEC);

    ChildGuard child;
    child.Prepare();
    child.Start(Spawn(exec.argv, exec.env, workDir, [&] {
        setsid();   // a group of its own, and no controlling terminal: a child cannot open ours
        int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
        dup2(devNull, 0);
        dup2(slave.fd, 1);
        dup2(slave.fd, 2);
    }));
    if (child.pid < 0) return kChildNotStarted;
    slave.Close();

    Utf8Stream decode;
    char buf[4096];
    int status = 0;
    bool exited = false, ptyOpen = true;
    auto lastPoll = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drainEnd;
    // The wait for output also ends when the child does, where the host can
    // tell it (a process descriptor), so that a run costs no idle pause.
    Fd ending(static_cast<int>(syscall(SYS_pidfd_open, child.pid, 0)));
    for (;;) {
        bool gotOutput = false;
        pollfd p[2] = {{ptyOpen ? master.fd : -1, POLLIN, 0}, {exited ? -1 : ending.fd, POLLIN, 0}};
        if (poll(p, 2, exited ? 0 : kIdleWaitMs) > 0 && p[0].revents) {
            ssize_t n = read(master.fd, buf, sizeof buf);
            if (n > 0) {
                Write(decode.Feed(std::string_view(buf, static_cast<size_t>(n))));
                gotOutput = true;
            } else if (!(n < 0 && errno == EINTR)) {
                ptyOpen = false;   // every writer closed it: all output was read
            }
        }
        auto now = std::chrono::steady_clock::now();
        if (!exited && waitpid(child.pid, &status, WNOHANG) == child.pid) {
            exited = true;
            drainEnd = now + kDrainAfterExit;
        }
        // Once the child has ended, what it left in the pty is read; what a
        // grandchild keeps writing is not waited for.
        if (exited && (!ptyOpen || !gotOutput || now >= drainEnd)) break;
        if (!gotOutput || now - lastPoll >= std::chrono::milliseconds(kIdleWaitMs)) {
            Poll(0);
            lastPoll = now;
            if (!exited && askStop && KeyPressedNow() && askStop()) {
                Poll(0);   // the screen as the answer left it, while the group ends
                child.End();
                return kChildStopped;
            }
        }
    }
    Poll(0);
    child.End();   // the leader was reaped above: what it left running in its group goes now
    return ExitCode(status);
}

namespace {

std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The DOS PATH at the prompt: PATH (or path) shows it as DOS does, and the
// programs of its directories are found by name.
std::string DosPathLines() {
    std::string dosPath = GetEnv("PATH");
    std::string lines = "__korvane_dos_path=" + ShellQuote(Cp437ToUtf8(dosPath)) + "\n"
                        "PATH() { printf 'PATH=%s\\n' \"$__korvane_dos_path\"; }\n"
                        "alias path=PATH\n";
    for (std::string_view rest = dosPath; !rest.empty();) {
        size_t semi = rest.find(';');
        std::string host = HostPath(rest.substr(0, semi));
        if (!host.empty()) lines += "PATH=\"$PATH\":" + ShellQuote(host) + "\n";
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
    }
    return lines;
}

// Where the shell is told to write its last working directory: startup files
// of its own that read the user's own ones first.
struct ShellHook {
    std::filesystem::path dir, pwdFile;
    ~ShellHook() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

void PrepareShell(const std::string& program, ShellHook& hook, Command& exec) {
    exec.argv = {program};
    std::string name = std::filesystem::path(program).filename().string();
    bool bash = name == "bash", zsh = name == "zsh";
    bool posix = name == "sh" || name == "dash" || name == "ash" || name == "ksh" || name == "mksh";
    exec.env = HostEnvironment({});
    if (!bash && !zsh && !posix) return;

    std::string pattern = (std::filesystem::temp_directory_path() / "korv-shell-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    hook.dir = pattern;
    hook.pwdFile = hook.dir / "pwd";
    // The program tells the user to type EXIT, as on DOS, where case does not matter.
    std::string note = "__korvane_pwd() { pwd > " + ShellQuote(hook.pwdFile.string()) + "; }\n"
                       "alias EXIT=exit\n" + DosPathLines();
    auto writeFile = [](const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path) << text;
    };
    if (bash) {
        auto rc = hook.dir / "bashrc";
        writeFile(rc, "[ -f /etc/bash.bashrc ] && . /etc/bash.bashrc\n"
                      "[ -f ~/.bashrc ] && . ~/.bashrc\n" + note +
                      "trap __korvane_pwd EXIT\n"
                      "PROMPT_COMMAND=\"__korvane_pwd${PROMPT_COMMAND:+;$PROMPT_COMMAND}\"\n");
        exec.argv = {program, "--rcfile", rc.string(), "-i"};
    } else if (zsh) {
        const char* own = std::getenv("ZDOTDIR");
        std::string home = ShellQuote(own && *own ? own : (std::getenv("HOME") ? std::getenv("HOME") : "/"));
        writeFile(hook.dir / ".zshenv", "[ -f " + home + "/.zshenv ] && . " + home + "/.zshenv\n");
        writeFile(hook.dir / ".zshrc", "ZDOTDIR=" + home + "\n[ -f " + home + "/.zshrc ] && . " + home +
                                           "/.zshrc\n" + note + "zshexit_functions+=(__korvane_pwd)\n");
        exec.env = HostEnvironment({{"ZDOTDIR", hook.dir.string()}});
    } else {
        const char* own = std::getenv("ENV");
        std::string text = own && *own ? "[ -f " + ShellQuote(own) + " ] && . " + ShellQuote(own) + "\n" : "";
        writeFile(hook.dir / "shrc", text + note + "trap __korvane_pwd EXIT\n");
        exec.env = HostEnvironment({{"ENV", (hook.dir / "shrc").string()}});
        exec.argv = {program, "-i"};
    }
}

}  // namespace

int RunShell(std::string_view dosProgram, std::string& endDirectory) {
    endDirectory.clear();
    if (auto& recorder = Recorder()) {
        ChildCall call{std::string(dosProgram), "", CurrentDirectory(), true};
        int code = recorder(call);
        endDirectory = call.endDirectory;
        return code;
    }
    std::string program = ProgramHostPath(dosProgram);
    if (program.empty()) return kChildNotFound;
    ShellHook hook;
    Command exec;
    PrepareShell(program, hook, exec);

    ReleaseTerminal();
    Fd tty(open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY));
    pid_t pid = Spawn(exec.argv, exec.env, CurrentHostDirectory(), [&] {
        if (tty.fd >= 0) {
            dup2(tty.fd, 0);
            dup2(tty.fd, 1);
            dup2(tty.fd, 2);
        }
    });
    int code = pid < 0 ? kChildNotStarted : WaitFor(pid);
    if (tty.fd >= 0) {
        // The shell may leave its own process group in the foreground.
        sigset_t block, old;
        sigemptyset(&block);
        sigaddset(&block, SIGTTOU);
        sigprocmask(SIG_BLOCK, &block, &old);
        tcsetpgrp(tty.fd, getpgrp());
        sigprocmask(SIG_SETMASK, &old, nullptr);
    }
    ReclaimTerminal();

    if (!hook.pwdFile.empty()) {
        std::string dir;
        std::getline(std::ifstream(hook.pwdFile), dir);
        if (!dir.empty()) endDirectory = DosPathOfHost(dir);
    }
    return code;
}

}  // namespace dos

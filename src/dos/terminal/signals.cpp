#include "dos/terminal/signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "dos/exec.h"
#include "dos/host_fs.h"

namespace dos::term {
namespace {

// Every signal whose default action ends the process, but the quiet ones and
// SIGKILL, which cannot be caught; the real-time signals are added at install.
constexpr int kRestoring[] = {
    SIGTERM, SIGHUP,  SIGSEGV,   SIGABRT, SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP, SIGSYS, SIGUSR1, SIGUSR2,
    SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kQuiet[] = {SIGINT, SIGQUIT, SIGTSTP};

// Everything a handler reads is set up before the handlers are installed.
volatile sig_atomic_t restoreActive = 0;
volatile sig_atomic_t resized = 0;
int ttyFd = -1;
termios cookedModes;
char restore[256];
size_t restoreSize = 0;
int resizePipe[2] = {-1, -1};
struct sigaction previous[NSIG];
bool changed[NSIG] = {};
bool installed = false;

void OnEnding(int signo) {
    int saved = errno;
    if (restoreActive) {
        tcsetattr(ttyFd, TCSANOW, &cookedModes);
        ssize_t ignored = write(ttyFd, restore, restoreSize);
        (void)ignored;
    }
    // No child program outlives the program, nor what it started; then the
    // host copies they may have been reading go.
    EndChildGroups();
    RemoveImageCopiesNow();
    // SA_RESETHAND has put the default action back: the signal, once this
    // handler returns, ends the process as it would have.
    raise(signo);
    errno = saved;
}

void OnQuiet(int) {}

void OnResize(int) {
    int saved = errno;
    resized = 1;
    char byte = 1;
    ssize_t ignored = write(resizePipe[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

void Handle(int signo, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    sigemptyset(&sa.sa_mask);
    changed[signo] = sigaction(signo, &sa, &previous[signo]) == 0;
}

// A signal the program was started with ignored (nohup) stays ignored.
void HandleEnding(int signo) {
    struct sigaction now {};
    if (sigaction(signo, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) return;
    Handle(signo, OnEnding, SA_RESETHAND);
}

}  // namespace

void InstallSignalHandlers(int fd, const termios& cooked, std::string_view restoreBytes) {
    if (installed) RemoveSignalHandlers();
    ttyFd = fd;
    cookedModes = cooked;
    restoreSize = std::min(restoreBytes.size(), sizeof restore);
    std::memcpy(restore, restoreBytes.data(), restoreSize);
    if (pipe2(resizePipe, O_CLOEXEC | O_NONBLOCK) != 0) resizePipe[0] = resizePipe[1] = -1;
    resized = 0;
    // Handlers, not SIG_IGN, for the quiet ones: a child started later gets
    // the default actions back at exec, so Ctrl-C still works in the shell.
    for (int s : kQuiet) Handle(s, OnQuiet, SA_RESTART);
    for (int s : kRestoring) HandleEnding(s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) HandleEnding(s);
    Handle(SIGWINCH, OnResize, SA_RESTART);
    installed = true;
}

void RemoveSignalHandlers() {
    if (!installed) return;
    restoreActive = 0;
    for (int s = 1; s < NSIG; ++s) {
        if (changed[s]) sigaction(s, &previous[s], nullptr);
        changed[s] = false;
    }
    for (int& fd : resizePipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    installed = false;
}

void RestoreOnSignal(bool active) { restoreActive = active ? 1 : 0; }

int ResizeFd() { return resizePipe[0]; }

bool TakeResize() {
    if (!resized) return false;
    resized = 0;
    char buffer[64];
    while (resizePipe[0] >= 0 && read(resizePipe[0], buffer, sizeof buffer) > 0) {
    }
    return true;
}

}  // namespace dos::term

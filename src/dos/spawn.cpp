#include "dos/spawn.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

extern char** environ;

namespace dos {
namespace {

// Every handler of ours back to the default action (the child runs in our
// memory until it execs), and the signals we ignore for ourselves too.
void ResetSignalsForChild() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction now {};
        if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN)
            sigaction(sig, &standard, nullptr);
    }
    for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD, SIGWINCH})
        sigaction(sig, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const auto& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

}  // namespace

std::vector<std::string> HostEnvironment(std::initializer_list<std::pair<std::string, std::string>> changes) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : changes)
            if (entry.starts_with(name + "=")) replaced = true;
        if (!replaced) env.emplace_back(entry);
    }
    for (const auto& [name, value] : changes) env.push_back(name + "=" + value);
    return env;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
            const std::function<void()>& setup) {
    if (argv.empty()) {
        errno = ENOENT;
        return -1;
    }
    // Built before the fork: the child of a threaded process should not allocate.
    std::vector<char*> argvPtrs = Pointers(argv), envPtrs = Pointers(env);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    // The child borrows our memory until it execs (vfork: no copy of our
    // pages for every archive of a creation), so no handler of ours may run
    // in it: every signal waits until its own are back to the defaults.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    pid_t pid = vfork();
    if (pid != 0) pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        return -1;
    }
    if (pid == 0) {
        ResetSignalsForChild();
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);   // no descriptor of ours reaches the program
        if (setup) setup();
        int err = 0;
        if (!dir.empty() && chdir(dir.c_str()) != 0) err = errno;
        if (!err) {
            execve(argvPtrs[0], argvPtrs.data(), envPtrs.data());
            err = errno;
        }
        ssize_t ignored = write(report[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int err = 0;
    ssize_t n;
    while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {}
    close(report[0]);
    if (n == sizeof err) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
        errno = err;
        return -1;
    }
    return pid;
}

}  // namespace dos

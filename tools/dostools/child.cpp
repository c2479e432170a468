#include "child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace dostools {
namespace {

bool IsExecutable(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view v(*e);
        if (v.starts_with("LC_") || v.starts_with("LANG=") || v.starts_with("LANGUAGE=")) continue;
        env.emplace_back(v);
    }
    env.emplace_back("LC_ALL=C.UTF-8");
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

void Cap(int resource, rlim_t value) {
    struct rlimit r{value, value};
    setrlimit(resource, &r);
}

}  // namespace

std::string FindProgram(std::initializer_list<std::string_view> names) {
    std::vector<std::string> dirs;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest(path);
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            std::string_view dir = rest.substr(0, colon);
            if (dir.starts_with('/')) dirs.emplace_back(dir);   // never the working directory
            rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
        }
    }
    for (const char* dir : {"/usr/local/bin", "/usr/bin", "/bin"}) dirs.emplace_back(dir);
    for (std::string_view name : names)
        for (const std::string& dir : dirs)
            if (std::string candidate = dir + "/" + std::string(name); IsExecutable(candidate)) return candidate;
    return "";
}

int RunCaptured(const std::vector<std::string>& argv, std::string& output, const ChildLimits& limits) {
    output.clear();
    std::vector<std::string> args = argv;
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> argp = Pointers(args), envp = Pointers(env);
    int pipefd[2];
    if (argv.empty() || pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) {
        close(pipefd[0]);
        close(pipefd[1]);
        return -1;
    }
    if (pid == 0) {
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull < 0 || dup2(devnull, 0) < 0 || dup2(pipefd[1], 1) < 0 || dup2(pipefd[1], 2) < 0) _exit(127);
        if (limits.fileBytes) Cap(RLIMIT_FSIZE, limits.fileBytes);
        if (limits.cpuSeconds) Cap(RLIMIT_CPU, limits.cpuSeconds);
        signal(SIGXFSZ, SIG_DFL);
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    close(pipefd[1]);
    bool overflow = false;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(pipefd[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (output.size() + static_cast<size_t>(n) > limits.outputBytes) {
            overflow = true;
            kill(pid, SIGKILL);
            break;
        }
        output.append(buffer, static_cast<size_t>(n));
    }
    close(pipefd[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (overflow || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace dostools

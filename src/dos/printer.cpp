#include "dos/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "dos/drives.h"

namespace dos {
namespace {

struct PrintJob {
    int fd = -1;
    pid_t pid = -1;
    std::string* capture = nullptr;
    ~PrintJob() { PrinterClose(); }
};

PrintJob& Job() {
    static PrintJob job;
    return job;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    for (size_t i = 0; i < text.size();) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        if (end > i) words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

bool Executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// The command's program as execvp would find it.
bool CommandFound(const std::string& name) {
    if (name.find('/') != std::string::npos) return Executable(name);
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (size_t i = 0; i <= dirs.size();) {
        size_t end = dirs.find(':', i);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = end > i ? dirs.substr(i, end - i) : ".";
        if (Executable(dir + "/" + name)) return true;
        i = end + 1;
    }
    return false;
}

bool FileWritable(const std::string& path) {
    if (access(path.c_str(), F_OK) == 0) return access(path.c_str(), W_OK) == 0;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

bool StartCommand(const std::string& command, PrintJob& job) {
    auto words = Words(command);
    if (words.empty()) return false;
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        setsid();
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) signal(sig, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(pipeFds[0], 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[0]);
    job.fd = pipeFds[1];
    job.pid = pid;
    return true;
}

// A write that a printer command which has gone away cannot answer with SIGPIPE.
bool WriteQuietly(int fd, std::string_view bytes) {
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    bool ok = true;
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (!ok && errno == EPIPE) {
        timespec zero{};
        sigtimedwait(&pipeSet, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

}  // namespace

void SetPrinterCapture(std::string* buffer) {
    PrinterClose();
    Job().capture = buffer;
}

bool PrinterReady() {
    const PrintJob& job = Job();
    if (job.capture || job.fd >= 0) return true;
    const MachineSettings& m = MachineConfig();
    if (!m.printerCommand.empty()) {
        auto words = Words(m.printerCommand);
        return !words.empty() && CommandFound(words[0]);
    }
    return !m.printerFile.empty() && FileWritable(m.printerFile);
}

bool PrinterOpen() {
    PrintJob& job = Job();
    if (job.capture || job.fd >= 0) return true;
    const MachineSettings& m = MachineConfig();
    if (!m.printerCommand.empty()) return CommandFound(Words(m.printerCommand).front()) && StartCommand(m.printerCommand, job);
    if (m.printerFile.empty()) return false;
    job.fd = open(m.printerFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    return job.fd >= 0;
}

bool PrinterWrite(std::string_view bytes) {
    PrintJob& job = Job();
    if (job.capture) {
        job.capture->append(bytes);
        return true;
    }
    if (!PrinterOpen()) return false;
    return WriteQuietly(job.fd, bytes);
}

void PrinterClose() {
    PrintJob& job = Job();
    if (job.fd >= 0) close(job.fd);
    job.fd = -1;
    if (job.pid > 0) {
        while (waitpid(job.pid, nullptr, 0) < 0 && errno == EINTR) {}
    }
    job.pid = -1;
}

}  // namespace dos

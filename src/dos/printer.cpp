#include "dos/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "dos/drives.h"
#include "dos/spawn.h"
#include "dos/words.h"

namespace dos {
namespace {

// How long a printer may stop taking bytes, and a printer command may go on
// after its input ended, before the program stops waiting for it: a command
// that hangs must not hang the screen that prints.
constexpr int kStallMs = 3000;
constexpr int kEndWaitMs = 2000;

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

bool Executable(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The host path of the command's program, found along PATH as execvp finds it; "" for none.
std::string CommandPath(const std::vector<std::string>& words) {
    if (words.empty() || words[0].empty()) return "";
    const std::string& name = words[0];
    if (name.find('/') != std::string::npos) return Executable(name) ? name : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (size_t i = 0; i <= dirs.size();) {
        size_t end = dirs.find(':', i);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = (end > i ? dirs.substr(i, end - i) : ".") + "/" + name;
        if (Executable(candidate)) return candidate;
        i = end + 1;
    }
    return "";
}

bool FileWritable(const std::string& path) {
    if (access(path.c_str(), F_OK) == 0) return access(path.c_str(), W_OK) == 0;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

// Printer commands that were still running when their job ended.
std::vector<pid_t>& Lingering() {
    static std::vector<pid_t> pids;
    return pids;
}

bool Reaped(pid_t pid) {
    pid_t r = waitpid(pid, nullptr, WNOHANG);
    return r == pid || (r < 0 && errno != EINTR);
}

// Waits up to kEndWaitMs for a printer command to end; one still running is
// left to finish on its own and reaped when a later job ends.
void ReapCommand(pid_t pid) {
    auto& lingering = Lingering();
    std::erase_if(lingering, Reaped);
    for (int waited = 0; waited < kEndWaitMs; waited += 10) {
        if (Reaped(pid)) return;
        usleep(10'000);
    }
    lingering.push_back(pid);
}

bool StartCommand(const std::string& command, PrintJob& job) {
    auto argv = Words(command);
    std::string program = CommandPath(argv);
    if (program.empty()) return false;
    argv[0] = program;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    pid_t pid = Spawn(argv, HostEnvironment({}), "", [&] {
        setsid();
        int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(pipeFds[0], 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
    });
    close(pipeFds[0]);
    if (pid < 0) {
        close(pipeFds[1]);
        return false;
    }
    // Writes never block: a pipe that stays full is a stalled printer.
    fcntl(pipeFds[1], F_SETFL, fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
    job.fd = pipeFds[1];
    job.pid = pid;
    return true;
}

// A printer file may be a FIFO to a spooler: opened without waiting for a
// reader (none is "not ready"), then written as any file.
int OpenPrinterFile(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return -1;
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A write that a printer command which has gone away cannot answer with
// SIGPIPE, and that gives up when the printer takes nothing for kStallMs.
bool WriteQuietly(int fd, std::string_view bytes) {
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    bool ok = true;
    for (size_t done = 0; done < bytes.size();) {
        pollfd ready{fd, POLLOUT, 0};
        int polled = poll(&ready, 1, kStallMs);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) {
            ok = false;
            break;
        }
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EAGAIN) continue;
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
    if (!m.printerCommand.empty()) return !CommandPath(Words(m.printerCommand)).empty();
    return !m.printerFile.empty() && FileWritable(m.printerFile);
}

bool PrinterOpen() {
    PrintJob& job = Job();
    if (job.capture || job.fd >= 0) return true;
    const MachineSettings& m = MachineConfig();
    if (!m.printerCommand.empty()) return StartCommand(m.printerCommand, job);
    if (m.printerFile.empty()) return false;
    job.fd = OpenPrinterFile(m.printerFile);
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
    if (job.pid > 0) ReapCommand(job.pid);
    job.pid = -1;
}

}  // namespace dos

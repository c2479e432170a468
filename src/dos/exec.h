#pragma once
// Child programs: a program named by a DOS path runs with a DOS command tail,
// its output through a pty into the console; the DOS shell runs on the real
// terminal. No shell ever sees a command tail.
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

constexpr int kChildNotFound = -1;    // no such file, or not a program (ELF or "#!" script)
constexpr int kChildNotStarted = -2;  // the host refused to start it
constexpr int kChildStopped = -3;     // stopped by the user before it ended

// Runs the program in the host directory of the DOS current directory, with
// empty input, in a process group of its own, and waits: its exit code (128 +
// the signal for a child killed by one), or one of the negative values above.
// The screen and the keyboard are polled meanwhile, so frames go out and keys
// wait in the type-ahead buffer; with askStop, each waiting key is handed to
// it instead, and when it answers true the run stops. However the run ends,
// the group is ended with it (EndChildGroup): nothing the program started in
// the background outlives it.
[[nodiscard]] int RunChild(std::string_view dosProgram, std::string_view commandTail,
                           const std::function<bool()>& askStop = {});

// SIGTERM to the child's process group, then SIGKILL to what is left of it
// after 2 seconds; the leader, when still our unreaped child, is reaped. Only
// system calls: it is safe in a signal handler.
constexpr int kGroupGraceMs = 2000;
void EndChildGroup(pid_t group);
// Every group of a child still running, as the program's exit and its
// fatal-signal handlers end them.
void EndChildGroups();

// The host arguments of a command tail: split at blanks; an argument naming a
// drive or holding a backslash that resolves on a drive (the file, or its
// directory for an output path) is given as its host path, a trailing
// backslash as a trailing slash; every other argument unchanged.
std::vector<std::string> ChildArguments(std::string_view commandTail);

// The DOS shell: the real terminal is handed to the program until it ends.
// endDirectory receives the DOS directory the user ended in, when the shell
// lets it be learnt (bash, zsh and POSIX shells) and a drive holds it, else "".
[[nodiscard]] int RunShell(std::string_view dosProgram, std::string& endDirectory);

// The test twin: calls recorded instead of run. program and tail as given,
// directory the DOS current directory; a recorder of a shell call may set
// endDirectory. An empty function runs real children again.
struct ChildCall {
    std::string program, tail, directory;
    bool shell = false;
    std::string endDirectory;
};
void SetChildRecorder(std::function<int(ChildCall&)> recorder);

// Output bytes of a child as code page 437, a UTF-8 sequence split between
// two reads decoded once whole.
class Utf8Stream {
public:
    std::string Feed(std::string_view bytes);

private:
    std::string pending_;
};

}  // namespace dos

#include "dos/breaks.h"

#include <csignal>

namespace dos {

namespace {
bool ignoring = false;
struct sigaction savedInt, savedQuit;
}  // namespace

void IgnoreBreaks() {
    if (ignoring) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt);
    sigaction(SIGQUIT, &ignore, &savedQuit);
    ignoring = true;
}

void RestoreBreaks() {
    if (!ignoring) return;
    sigaction(SIGINT, &savedInt, nullptr);
    sigaction(SIGQUIT, &savedQuit, nullptr);
    ignoring = false;
}

}  // namespace dos

#pragma once
// Host programs started without a shell, for child programs and the printer
// command alike: fork and execve, the signal handling the program changed for
// itself put back to the defaults, no descriptor of ours left in the child.
#include <sys/types.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace dos {

// The host's environment with some variables set to other values.
std::vector<std::string> HostEnvironment(std::initializer_list<std::pair<std::string, std::string>> changes);

// Starts argv[0], a host path, with env in the host directory dir ("" for
// ours); in the child, setup runs just before, sharing our memory until the
// exec, so it may only make system calls. Returns the pid, or -1 with
// errno when the fork or the exec failed (an exec failure is reported back
// through a close-on-exec pipe).
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
            const std::function<void()>& setup);

}  // namespace dos

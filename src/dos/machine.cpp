#include "dos/backend.h"

#include <chrono>
#include <thread>

#include "dos/host_clock.h"

namespace dos {
namespace {

// No screen and no input: what the machine is before a backend is chosen.
class NullMachine : public Backend {
public:
    bool Pump(int) override { return false; }
    uint64_t Milliseconds() override { return HostMilliseconds(); }
    void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void Beep(int, int) override {}
    void Wall(int64_t& seconds, int& hundredths) override { HostWall(seconds, hundredths); }
};

std::unique_ptr<Backend>& Current() {
    static std::unique_ptr<Backend> backend = std::make_unique<NullMachine>();
    return backend;
}

}  // namespace

Backend& Machine() { return *Current(); }

void SetMachine(std::unique_ptr<Backend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<NullMachine>();
}

std::unique_ptr<Backend> TakeMachine() {
    auto old = std::move(Current());
    Current() = std::make_unique<NullMachine>();
    return old;
}

bool Poll(int waitMs) { return Machine().Pump(waitMs); }

}  // namespace dos

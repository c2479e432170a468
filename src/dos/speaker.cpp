#include "dos/speaker.h"

#include "dos/backend.h"

namespace dos {
namespace {
bool enabled = true;
}

void Sound(int frequency, int ms) {
    if (enabled && frequency > 0 && ms > 0) Machine().Beep(frequency, ms);
}

void SetSpeakerEnabled(bool on) { enabled = on; }

}  // namespace dos

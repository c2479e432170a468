#pragma once
#include <cstdint>

namespace dos {

void Sound(int frequency, int ms);   // a beep of that tone and length
void SetSpeakerEnabled(bool on);

}  // namespace dos

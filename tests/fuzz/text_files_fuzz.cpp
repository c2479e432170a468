// Any bytes read as the text files the program takes from its user and its
// disks: the machine file, AUTOEXEC.BAT and KORVANE.DAT. The readers must
// neither crash nor give values beyond their fields' sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dos/drives.h"
#include "dos/environment.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    dos::ParseMachineFile(text, "/home/user", "/etc/korvane");
    dos::ParseAutoexec(text);
    settings::Settings s = settings::ParseSettings(text, settings::Defaults('C'));
    if (s.nameSearchText.size() > 12 || s.textSearchText.size() > 128 || s.copierPath.size() > 255) abort();
    // What the writer makes of it reads back the same.
    std::string written = settings::FormatSettings(s);
    if (settings::FormatSettings(settings::ParseSettings(written, settings::Defaults('C'))) != written) abort();
    return 0;
}

// What a terminal (or anything writing to it) may send: random bytes, unknown
// and truncated sequences, mouse reports far outside the screen. The decoder
// must not crash or hang, must give the same events however the bytes are cut
// between reads, and every event must be one the machine can take.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dos/terminal/input_decoder.h"

using dos::term::InputDecoder;
using dos::term::InputEvent;

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void CheckEvents(const std::vector<InputEvent>& events, size_t bytes, size_t expiries) {
    Check(events.size() <= bytes + expiries);   // at most one event a byte, one an expiry
    for (const auto& e : events) {
        Check((e.shift & ~(dos::kShiftCtrl | dos::kShiftLeft)) == 0);
        if (e.kind == InputEvent::Kind::Mouse) {
            Check(e.col >= 0 && e.col < 80 && e.row >= 0 && e.row < 25);
            Check(e.buttons >= 0 && e.buttons <= 7);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t step = size > 0 ? data[0] % 7 + 1 : 1;

    InputDecoder whole;
    std::vector<InputEvent> once;
    whole.Feed(bytes, once);
    whole.Expire(once);
    Check(!whole.Pending());
    CheckEvents(once, size, 1);

    InputDecoder cut;
    std::vector<InputEvent> pieces;
    for (size_t at = 0; at < size; at += step) cut.Feed(bytes.substr(at, step), pieces);
    cut.Expire(pieces);
    Check(pieces == once);

    // With the delay running out between every two reads.
    InputDecoder slow;
    std::vector<InputEvent> timed;
    size_t expiries = 0;
    for (size_t at = 0; at < size; at += step, ++expiries) {
        slow.Feed(bytes.substr(at, step), timed);
        slow.Expire(timed);
        Check(!slow.Pending());
    }
    CheckEvents(timed, size, expiries);
    return 0;
}

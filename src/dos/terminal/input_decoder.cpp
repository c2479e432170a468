#include "dos/terminal/input_decoder.h"

#include <algorithm>
#include <array>

#include "dos/codepage.h"

namespace dos::term {
namespace {

constexpr size_t kMaxParams = 32;     // longer than any key or mouse report
constexpr int kMaxNumber = 1'000'000;

// PC scan codes of the US keyboard, for the characters typed on it.
constexpr std::array<uint8_t, 128> MakeAsciiScans() {
    std::array<uint8_t, 128> scans{};
    auto row = [&scans](std::string_view keys, std::string_view shifted, int first) {
        for (size_t i = 0; i < keys.size(); ++i) {
            scans[static_cast<uint8_t>(keys[i])] = static_cast<uint8_t>(first + i);
            scans[static_cast<uint8_t>(shifted[i])] = static_cast<uint8_t>(first + i);
        }
    };
    row("1234567890-=", "!@#$%^&*()_+", 2);
    row("qwertyuiop[]", "QWERTYUIOP{}", 16);
    row("asdfghjkl;'`", "ASDFGHJKL:\"~", 30);
    row("zxcvbnm,./", "ZXCVBNM<>?", 44);
    scans['\\'] = scans['|'] = 43;
    scans[' '] = 57;
    return scans;
}
constexpr auto kAsciiScans = MakeAsciiScans();

constexpr uint8_t kScanEsc = 1, kScanBackspace = 14, kScanTab = 15, kScanEnter = 28, kScanCtrl2 = 3;
constexpr uint8_t kScanShiftTab = 15, kScanCtrlTab = 148, kScanAltTab = 165;

enum class Ext : uint8_t { Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del, F1 };

struct ExtScans { uint8_t plain, shift, ctrl, alt; };

// BIOS scan codes of the cursor, editing and function keys, alone and with Shift, Ctrl, Alt.
constexpr std::array<ExtScans, 22> kExtScans = {{
    {71, 71, 119, 151}, {72, 72, 141, 152}, {73, 73, 132, 153}, {75, 75, 115, 155},
    {77, 77, 116, 157}, {79, 79, 117, 159}, {80, 80, 145, 160}, {81, 81, 118, 161},
    {82, 82, 146, 162}, {83, 83, 147, 163},
    {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106}, {62, 87, 97, 107}, {63, 88, 98, 108},
    {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111}, {67, 92, 102, 112}, {68, 93, 103, 113},
    {133, 135, 137, 139}, {134, 136, 138, 140},
}};

Ext FunctionKey(int n) { return static_cast<Ext>(static_cast<int>(Ext::F1) + n - 1); }

// The key numbers of "CSI n ~" (xterm, the Linux console, rxvt).
bool TildeKey(int n, Ext& key) {
    switch (n) {
    case 1: case 7: key = Ext::Home; return true;
    case 2: key = Ext::Ins; return true;
    case 3: key = Ext::Del; return true;
    case 4: case 8: key = Ext::End; return true;
    case 5: key = Ext::PgUp; return true;
    case 6: key = Ext::PgDn; return true;
    case 11: case 12: case 13: case 14: case 15: key = FunctionKey(n - 10); return true;
    case 17: case 18: case 19: case 20: case 21: key = FunctionKey(n - 11); return true;
    case 23: case 24: key = FunctionKey(n - 12); return true;
    default: return false;
    }
}

// The final byte of a cursor key or of F1-F4, after CSI or SS3.
bool LetterKey(char final, Ext& key) {
    switch (final) {
    case 'A': key = Ext::Up; return true;
    case 'B': key = Ext::Down; return true;
    case 'C': key = Ext::Right; return true;
    case 'D': key = Ext::Left; return true;
    case 'H': key = Ext::Home; return true;
    case 'F': key = Ext::End; return true;
    case 'P': case 'Q': case 'R': case 'S': key = FunctionKey(final - 'P' + 1); return true;
    default: return false;
    }
}

// rxvt writes Shift+arrows as CSI a-d and Ctrl+arrows as SS3 a-d.
bool RxvtArrow(char final, Ext& key) {
    if (final < 'a' || final > 'd') return false;
    return LetterKey(static_cast<char>(final - 'a' + 'A'), key);
}

struct Mods {
    bool shift = false, alt = false, ctrl = false;
};

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
Mods ModsOf(int parameter) {
    int bits = parameter > 1 ? parameter - 1 : 0;
    return {(bits & 1) != 0, (bits & 10) != 0, (bits & 4) != 0};
}

uint8_t Flags(Mods m) { return (m.shift ? kShiftLeft : 0) | (m.ctrl ? kShiftCtrl : 0); }

bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void Push(std::vector<InputEvent>& out, uint8_t ch, uint8_t scan, uint8_t flags) {
    InputEvent e;
    e.key = {ch, scan};
    e.shift = flags;
    out.push_back(e);
}

void ExtendedKey(Ext key, Mods m, std::vector<InputEvent>& out) {
    const ExtScans& s = kExtScans[static_cast<size_t>(key)];
    uint8_t scan = m.alt ? s.alt : m.ctrl ? s.ctrl : m.shift ? s.shift : s.plain;
    Push(out, 0, scan, Flags(m));
}

// Alt with a key gives the scan code alone, where the PC keyboard has one.
bool AltKey(char32_t c, uint8_t flags, std::vector<InputEvent>& out) {
    uint8_t scan = 0;
    if (IsLetter(c)) scan = kAsciiScans[c | 0x20];
    else if (c >= '1' && c <= '9') scan = static_cast<uint8_t>(120 + (c - '1'));
    else if (c == '0') scan = 129;
    else if (c == '-') scan = 130;
    else if (c == '=') scan = 131;
    else if (c == 8 || c == 0x7F) scan = kScanBackspace;
    else if (c == '\r') scan = kScanEnter;
    else if (c == '\t') scan = kScanAltTab;
    else if (c == 0x1B) scan = kScanEsc;
    else return false;
    Push(out, 0, scan, flags);
    return true;
}

// Ctrl with a printable key, as the PC keyboard gives it.
bool CtrlKey(char32_t c, uint8_t flags, std::vector<InputEvent>& out) {
    if (IsLetter(c)) {
        Push(out, static_cast<uint8_t>(c & 0x1F), kAsciiScans[c | 0x20], flags);
        return true;
    }
    switch (c) {
    case '2': case '@': Push(out, 0, kScanCtrl2, flags); return true;
    case '[': Push(out, 0x1B, 26, flags); return true;
    case '\\': Push(out, 0x1C, 43, flags); return true;
    case ']': Push(out, 0x1D, 27, flags); return true;
    case '6': case '^': Push(out, 0x1E, 7, flags); return true;
    case '-': case '_': Push(out, 0x1F, 12, flags); return true;
    default: return false;
    }
}

// A character key, typed alone or reported with modifiers (Unicode code point).
void CharacterKey(char32_t c, Mods m, std::vector<InputEvent>& out) {
    uint8_t flags = Flags(m);
    if (m.alt && AltKey(c, flags, out)) return;
    switch (c) {
    case 0: Push(out, 0, kScanCtrl2, flags | kShiftCtrl); return;
    case 8: case 0x7F: Push(out, 8, kScanBackspace, flags); return;
    case '\t':
        if (m.shift) Push(out, 0, kScanShiftTab, flags);
        else if (m.ctrl) Push(out, 0, kScanCtrlTab, flags);
        else Push(out, '\t', kScanTab, flags);
        return;
    case '\n': Push(out, '\n', kScanEnter, flags | kShiftCtrl); return;   // Ctrl+Enter, Ctrl+J
    case '\r':
        if (m.ctrl) Push(out, '\n', kScanEnter, flags);
        else Push(out, '\r', kScanEnter, flags);
        return;
    case 0x1B: Push(out, 0x1B, kScanEsc, flags); return;
    default: break;
    }
    if (c < 0x20) {
        static constexpr std::string_view kAfterZ = "\\]^_";   // 1Ch-1Fh
        char32_t key = c <= 26 ? U'a' + c - 1 : static_cast<char32_t>(kAfterZ[c - 0x1C]);
        Push(out, static_cast<uint8_t>(c), kAsciiScans[key], flags | kShiftCtrl);
        return;
    }
    if (c < 0x7F) {
        if (m.ctrl && CtrlKey(c, flags, out)) return;
        Push(out, static_cast<uint8_t>(c), kAsciiScans[c], flags);
        return;
    }
    // Beyond ASCII: the code page 437 letter, if there is one. The control-range
    // glyphs are screen pictures, not characters one types.
    int byte = UnicodeToCp437(c);
    if (byte >= 0x80) Push(out, static_cast<uint8_t>(byte), 0, flags);
}

// Splits "12;5" or "27;5;13" (a ':' sub-parameter is skipped) into numbers.
int Numbers(std::string_view text, std::array<int, 4>& n) {
    n.fill(0);
    int count = 0;
    bool sub = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ';';
        if (c == ';') {
            ++count;
            sub = false;
            if (count == static_cast<int>(n.size())) break;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub) {
            int& v = n[count];
            v = std::min(v * 10 + (c - '0'), kMaxNumber);
        }
    }
    return count;
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& out) {
    for (char c : bytes) Byte(static_cast<uint8_t>(c), out);
}

void InputDecoder::Byte(uint8_t b, std::vector<InputEvent>& out) {
    switch (state_) {
    case State::Ground:
        if (b == 0x1B) {
            state_ = State::Esc;
        } else if (b < 0x80) {
            CharacterKey(b, {}, out);
        } else if (Utf8Length(b) > 1) {
            utf8Length_ = Utf8Length(b);
            utf8Left_ = utf8Length_ - 1;
            utf8_ = b & (0x7F >> utf8Length_);
            state_ = State::Utf8;
        }
        return;   // a stray continuation byte or an invalid lead byte is dropped

    case State::Esc:
        if (b == '[' || b == 'O') {
            state_ = b == '[' ? State::Csi : State::Ss3;
            params_.clear();
            overlong_ = false;
            return;
        }
        if (b == 0x1B) {   // the first ESC stood alone
            CharacterKey(0x1B, {}, out);
            return;
        }
        state_ = State::Ground;
        if (b == '\t') {   // the Linux console sends Shift+Tab as ESC TAB
            Push(out, 0, kScanShiftTab, kShiftLeft);
        } else if (b < 0x80) {
            CharacterKey(b, {.alt = true}, out);
        } else {
            Byte(b, out);   // Alt with a letter beyond ASCII: the letter alone
        }
        return;

    case State::Csi:
    case State::Ss3: {
        bool csi = state_ == State::Csi;
        if (b >= 0x20 && b <= 0x3F && (csi || b >= 0x30)) {
            if (params_.size() < kMaxParams) params_ += static_cast<char>(b);
            else overlong_ = true;
            return;
        }
        state_ = State::Ground;
        if (b < 0x40 || b > 0x7E) {   // cut off by a control or non-ASCII byte
            Byte(b, out);
            return;
        }
        if (overlong_) return;
        if (!csi) return Ss3(static_cast<char>(b), out);
        if (params_.empty() && b == '[') {
            state_ = State::LinuxFunction;
        } else if (params_.empty() && b == 'M') {
            state_ = State::X10Mouse;
            rawCount_ = 0;
        } else {
            Csi(static_cast<char>(b), out);
        }
        return;
    }

    case State::LinuxFunction:   // the Linux console's F1-F5: CSI [ A to CSI [ E
        state_ = State::Ground;
        if (b >= 'A' && b <= 'E') ExtendedKey(FunctionKey(b - 'A' + 1), {}, out);
        else if (b < 0x20) Byte(b, out);
        return;

    case State::X10Mouse:
        if (b < 0x20) {   // report bytes are 32 and above
            state_ = State::Ground;
            Byte(b, out);
            return;
        }
        raw_[rawCount_++] = b;
        if (rawCount_ == 3) {
            state_ = State::Ground;
            X10Mouse(out);
        }
        return;

    case State::Utf8:
        if ((b & 0xC0) != 0x80) {
            state_ = State::Ground;
            Byte(b, out);
            return;
        }
        utf8_ = (utf8_ << 6) | (b & 0x3F);
        if (--utf8Left_ > 0) return;
        state_ = State::Ground;
        if (IsUtf8Scalar(utf8_, utf8Length_)) CharacterKey(utf8_, {}, out);
        return;
    }
}

void InputDecoder::Expire(std::vector<InputEvent>& out) {
    bool bare = params_.empty() && !overlong_;
    switch (state_) {
    case State::Esc: CharacterKey(0x1B, {}, out); break;
    case State::Csi: if (bare) CharacterKey('[', {.alt = true}, out); break;
    case State::Ss3: if (bare) CharacterKey('O', {.alt = true}, out); break;
    default: break;
    }
    state_ = State::Ground;
}

void InputDecoder::Csi(char final, std::vector<InputEvent>& out) {
    if (!params_.empty() && params_.front() == '<') return SgrMouse(final, out);
    // Replies to queries carry a private marker; keys use digits and ';' only.
    if (!params_.empty() && (params_.front() < '0' || params_.front() > ';')) return;
    if (params_.find_first_of(" !\"#$%&'()*+,-./") != std::string::npos) return;

    std::array<int, 4> n;
    int count = Numbers(params_, n);
    if (params_.empty()) count = 0;
    Ext key;
    switch (final) {
    case '~': case '^': case '$': case '@': {
        if (final == '~' && n[0] == 27 && count >= 3) {   // xterm modifyOtherKeys: 27;mods;code
            return CharacterKey(static_cast<char32_t>(n[2]), ModsOf(n[1]), out);
        }
        if (!TildeKey(n[0], key)) return;
        // rxvt puts Ctrl, Shift or both in the final byte instead of a parameter
        int mods = final == '^' ? 5 : final == '$' ? 2 : final == '@' ? 6 : count >= 2 ? n[1] : 1;
        return ExtendedKey(key, ModsOf(mods), out);
    }
    case 'u':   // CSI code;mods u
        if (count >= 1) CharacterKey(static_cast<char32_t>(n[0]), ModsOf(count >= 2 ? n[1] : 1), out);
        return;
    case 'Z':
        return Push(out, 0, kScanShiftTab, kShiftLeft);
    default:
        break;
    }
    if (LetterKey(final, key)) {
        int mods = count >= 2 ? n[1] : count == 1 ? n[0] : 1;
        return ExtendedKey(key, ModsOf(mods), out);
    }
    if (RxvtArrow(final, key)) return ExtendedKey(key, {.shift = true}, out);
}

void InputDecoder::Ss3(char final, std::vector<InputEvent>& out) {
    std::array<int, 4> n;
    Numbers(params_, n);
    Ext key;
    if (LetterKey(final, key)) return ExtendedKey(key, ModsOf(n[0]), out);
    if (RxvtArrow(final, key)) return ExtendedKey(key, {.ctrl = true}, out);
    if (final == 'M') CharacterKey('\r', ModsOf(n[0]), out);   // keypad Enter
}

void InputDecoder::SgrMouse(char final, std::vector<InputEvent>& out) {
    if (final != 'M' && final != 'm') return;
    std::array<int, 4> n;
    if (Numbers(std::string_view(params_).substr(1), n) < 3) return;
    Mouse(n[0], final == 'm', n[1], n[2], out);
}

void InputDecoder::X10Mouse(std::vector<InputEvent>& out) {
    int code = raw_[0] - 32;
    bool release = (code & 0x63) == 3;   // button 3 without motion or wheel bits
    Mouse(code, release, raw_[1] - 32, raw_[2] - 32, out);
}

// code: the xterm button byte (buttons 0-2, 4 Shift, 8 Meta, 16 Ctrl, 32 motion,
// 64 wheel, 128 extra buttons); x and y are 1-based cells.
void InputDecoder::Mouse(int code, bool release, int x, int y, std::vector<InputEvent>& out) {
    if (code & 128) return;   // the extra buttons are not the driver's
    if (code & 64) {          // the wheel: a turn of its own, never the driver's buttons
        if (release || (code & 2)) return;   // horizontal wheels are not read
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.shift = ((code & 4) ? kShiftLeft : 0) | ((code & 16) ? kShiftCtrl : 0);
        e.steps = (code & 1) ? 1 : -1;
        e.col = std::clamp(x - 1, 0, 79);
        e.row = std::clamp(y - 1, 0, 24);
        out.push_back(e);
        return;
    }
    static constexpr int kBit[] = {1, 4, 2, 0};   // left, middle, right, none
    int bit = kBit[code & 3];
    if (release) buttons_ = bit ? buttons_ & ~bit : 0;
    else if ((code & 32) && bit == 0) buttons_ = 0;   // moving with no button held
    else buttons_ |= bit;

    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.shift = ((code & 4) ? kShiftLeft : 0) | ((code & 16) ? kShiftCtrl : 0);
    e.buttons = buttons_;
    e.col = std::clamp(x - 1, 0, 79);
    e.row = std::clamp(y - 1, 0, 24);
    out.push_back(e);
}

}  // namespace dos::term

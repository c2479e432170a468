#pragma once
// Names as the DOS tools see them: the last part of a path, wildcard
// patterns matched without regard to case, and names made safe to print.
#include <string>
#include <string_view>

namespace dostools {

// The text after the last "/" or "\".
std::string_view BaseName(std::string_view path);

bool HasWildcards(std::string_view pattern);

// "*" stands for any run of characters and "?" for one; letters match in
// either case. As on DOS, a pattern ending in ".*" also takes names without
// an extension, so "*.*" takes every name.
bool MatchesPattern(std::string_view pattern, std::string_view name);

// FILE_ID.DIZ or DESC.SDI, letters in either case: the description files of
// the catalogues, which no description this side of a megabyte is.
bool IsDescriptionName(std::string_view name);

// The host name (UTF-8) a member's name is extracted under: the name itself
// when its bytes are UTF-8, else each byte read in code page 437, the code
// page of the DOS names these files are seen by (a Shift-JIS name keeps its
// bytes that way, seen through the DOS names).
std::string HostName(std::string_view bytes);

// Text on its way to a terminal, byte by byte, so that nothing printed can
// act on it: every control code of either range (below 20h but TAB, CR and
// LF, 7Fh, and U+0080 to U+009F) and every byte that is not well-formed UTF-8
// (a lone 9Bh is CSI to an 8-bit terminal) comes out as "?".
class TerminalSafe {
public:
    std::string Feed(char byte);   // what may be written now
    std::string Finish();          // what stays of a sequence cut at the end

private:
    std::string pending_;   // the lead bytes of a multi-byte sequence
    size_t length_ = 0;     // the length that sequence announced
};

// The whole of a text through TerminalSafe.
std::string ShownSafely(std::string_view text);

// Whether a name holds a control code of either range.
bool HasControlCode(std::string_view name);

}  // namespace dostools

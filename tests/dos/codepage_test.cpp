#include "dos/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/exec.h"
#include "dos/terminal/input_decoder.h"

namespace {

// Host names, child output and typed keys all go through a UTF-8 decoder: a
// malformed sequence is one replacement for its first byte, and every decoder
// agrees on which sequences are malformed.
struct Case {
    std::string bytes;
    std::u32string chars;   // what DecodeUtf8 reads, one after the other
};

const Case kCases[] = {
    {"A\xc3\xa9", U"A\u00e9"},
    {"\xe2\x94\x80", U"\u2500"},
    {"\xf0\x9f\x98\x80", U"\U0001F600"},
    {"\xf4\x8f\xbf\xbf", U"\U0010FFFF"},
    {"\xc0\xae", U"\ufffd\ufffd"},                          // overlong "."
    {"\xc1\xae", U"\ufffd\ufffd"},                          // overlong "n"
    {"\xe0\x80\xae", U"\ufffd\ufffd\ufffd"},
    {"\xf0\x80\x80\xae", U"\ufffd\ufffd\ufffd\ufffd"},
    {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},                // a surrogate
    {"\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"},      // above 10FFFFh
    {"\xf5\x80\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"},
    {"\x80" "A", U"\ufffdA"},                               // a continuation byte as lead
    {"\xe2\x94" "A", U"\ufffd\ufffdA"},                     // cut short: what follows is read again
    {"\xe2\x94", U"\ufffd\ufffd"},                          // cut by the end
    {"\xc3", U"\ufffd"},
};

std::string Cp437Of(const std::u32string& chars) {
    std::string out;
    for (char32_t u : chars) {
        int b = dos::UnicodeToCp437(u);
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

TEST(DosCodePage, MalformedUtf8IsOneReplacementForItsFirstByte) {
    for (const auto& c : kCases) {
        std::u32string got;
        for (size_t i = 0; i < c.bytes.size();) got += dos::DecodeUtf8(c.bytes, i);
        EXPECT_EQ(got, c.chars) << testing::PrintToString(c.bytes);
        EXPECT_EQ(dos::Utf8ToCp437(c.bytes), Cp437Of(c.chars)) << testing::PrintToString(c.bytes);
    }
}

TEST(DosCodePage, ChildOutputAndKeysAgreeOnWhatIsMalformed) {
    for (const auto& c : kCases) {
        std::string bytes = c.bytes + ".";
        dos::Utf8Stream stream;
        std::string shown;
        for (char b : bytes) shown += stream.Feed(std::string(1, b));   // one read for each byte
        EXPECT_EQ(shown, Cp437Of(c.chars) + ".") << testing::PrintToString(c.bytes);

        // Keys: a malformed sequence, or a character code page 437 has not, types nothing.
        std::string typed, expected;
        for (char32_t u : c.chars)
            if (int b = dos::UnicodeToCp437(u); u != 0xFFFD && b >= 0) expected += static_cast<char>(b);
        dos::term::InputDecoder decoder;
        std::vector<dos::term::InputEvent> events;
        decoder.Feed(bytes, events);
        for (const auto& e : events) typed += static_cast<char>(e.key.ch);
        EXPECT_EQ(typed, expected + ".") << testing::PrintToString(c.bytes);
    }
}

}  // namespace

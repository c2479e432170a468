#pragma once
// Text and file-name utilities on strings of code page 437 bytes. Results are
// at most 255 characters, as every stored or shown text of the program is;
// none of these operations fails.
#include <cstdint>
#include <string>
#include <string_view>

namespace tui {

constexpr size_t kMaxText = 255;

void Beep();                        // 1000 Hz for 10 ms
void BeepTone(int frequency);       // frequency Hz for 100 ms (the "Tonalité des Beeps" setting)

std::string Spaces();                                 // 255 blanks
std::string Replicate(char ch, int count);            // count 0..255
std::string UpperFold(std::string_view s);            // French accents folded, then a..z to A..Z
std::string PadLeft(std::string_view s, int width);   // blanks in front up to width; never shortens
std::string PadRight(std::string_view s, int width);  // blanks behind up to width; never shortens

std::string IntToStr(int32_t n);
std::string IntToStrWidth(int32_t n, int width);      // right-aligned; wider numbers are not cut
std::string ZeroPad(int32_t n, int width);            // zeros in front, before any sign
uint8_t StrToByte(std::string_view s);                // low byte of a 16-bit decimal, 0 when not a number
std::string GroupThousands(int32_t n);                // "83 715"
std::string TodayString();                            // "dd/mm/yy"

std::string ExpandMask(std::string_view name);        // 12 characters: 8 base, ".", 3 extension
bool MatchMask(std::string_view fileName, std::string_view mask);

std::string ExpandTabs(std::string_view s);           // every TAB becomes 8 blanks
int FindText(std::string_view pattern, std::string_view text);  // 1-based, 0 when absent

}  // namespace tui

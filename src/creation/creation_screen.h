#pragma once
// The creation's screen: a cleared text screen written line after line like
// a terminal, the mouse out of the way, archive names in white, the tools'
// output in light grey, and counters kept up to date in square brackets.
#include <cstdint>
#include <string_view>

namespace creation {

constexpr uint8_t kGrey = 0x07, kWhite = 0x0F;

// Mouse hidden and suspended, screen cleared in light grey on black.
void BeginCreationScreen();
// Mouse back and shown.
void EndCreationScreen();

// The name in white on a line of its own, after an empty line when asked.
void ShowArchiveName(std::string_view name, bool emptyLineFirst = true);
// Text in light grey and the line ended.
void ShowLine(std::string_view text = {});

// "label [ n ]" on a line of its own, in white, the number rewritten in place.
class PhaseCounter {
public:
    explicit PhaseCounter(std::string_view label);
    void Show(int32_t n);
    void End(int32_t n);   // the last count, the line ended, back to grey

private:
    int x_ = 1, y_ = 1;
};

}  // namespace creation

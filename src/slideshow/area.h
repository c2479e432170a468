#pragma once
// The slide show's one 64 KB memory area, laid out as a small DOS program
// whose code starts at offset 256: the signature, the counters the loop keeps,
// the fourteen pages and the user's screen saved at start-up. The program file
// is the same bytes from offset 192 on: its 64-byte header, then the area from
// 256 up to the end of the last page.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace slideshow {

constexpr int kAreaBytes = 65536;
constexpr int kJumpAt = 256;            // near jump to the start-up code
constexpr int kSignatureAt = 259;       // "ZELVO V0.2" then Ctrl-Z
constexpr int kPageCountAt = 270;
constexpr int kCurrentPageAt = 272;
constexpr int kFirstPageOffsetAt = 274;
constexpr int kSavedRowAt = 276;
constexpr int kVideoSegmentAt = 277;
constexpr int kCodeAt = 279;
constexpr int kFirstPage = 567;
constexpr int kPageBytes = 4000;
constexpr int kPages = 14;
constexpr int kPagesEnd = kFirstPage + kPages * kPageBytes;   // 56567
constexpr int kSavedScreenAt = 60000;
constexpr int kFileHeaderBytes = 64;
constexpr int kFileStartsAt = kJumpAt - kFileHeaderBytes;     // memory offset of the file's first byte
constexpr int kFileBytes = kPagesEnd - kFileStartsAt;         // 64 + 56311

constexpr char kSignature[] = "ZELVO V0.2";
constexpr uint16_t kColourSegment = 0xB800, kMonoSegment = 0xB000;

using Area = std::span<uint8_t, kAreaBytes>;
using Page = std::array<uint8_t, kPageBytes>;

uint16_t Get16(std::span<const uint8_t> bytes, int at);
void Put16(std::span<uint8_t> bytes, int at, uint16_t value);

// The area as the program file holds it before start-up: header, jump,
// signature, counters and pages; everything else zero.
std::vector<uint8_t> InitialArea(std::span<const Page, kPages> pages);

// Page n (1-based) of an area.
std::span<const uint8_t, kPageBytes> PageOf(std::span<const uint8_t, kAreaBytes> area, int n);

}  // namespace slideshow

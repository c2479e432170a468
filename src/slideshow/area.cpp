#include "slideshow/area.h"

#include <algorithm>
#include <cstring>

namespace slideshow {

uint16_t Get16(std::span<const uint8_t> bytes, int at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void Put16(std::span<uint8_t> bytes, int at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

namespace {

// A DOS executable header of four paragraphs whose code segment is the one of
// its program segment prefix (CS = -10h, IP = 100h), as a .COM program runs:
// memory offset m of the area is file offset m - 192.
void WriteFileHeader(std::span<uint8_t> header) {
    header[0] = 'M';
    header[1] = 'Z';
    Put16(header, 2, kFileBytes % 512);
    Put16(header, 4, (kFileBytes + 511) / 512);
    Put16(header, 6, 0);                                        // no relocations
    Put16(header, 8, kFileHeaderBytes / 16);
    Put16(header, 10, (kAreaBytes - kPagesEnd + 15) / 16);      // the rest of the 64 KB: saved screen, stack
    Put16(header, 12, 0xFFFF);
    Put16(header, 14, 0xFFF0);                                  // SS:SP at the top of the area
    Put16(header, 16, 0xFFFE);
    Put16(header, 20, kJumpAt);                                 // CS:IP at the jump
    Put16(header, 22, 0xFFF0);
    Put16(header, 24, kFileHeaderBytes);
}

}  // namespace

std::vector<uint8_t> InitialArea(std::span<const Page, kPages> pages) {
    std::vector<uint8_t> area(kAreaBytes, 0);
    WriteFileHeader(std::span(area).subspan(kFileStartsAt, kFileHeaderBytes));
    area[kJumpAt] = 0xE9;   // jmp near to the code
    Put16(area, kJumpAt + 1, kCodeAt - (kJumpAt + 3));
    std::memcpy(&area[kSignatureAt], kSignature, 10);
    area[kSignatureAt + 10] = 26;
    Put16(area, kPageCountAt, kPages);
    Put16(area, kCurrentPageAt, 1);
    Put16(area, kFirstPageOffsetAt, kFirstPage);
    Put16(area, kVideoSegmentAt, kMonoSegment);
    // The code that runs on Linux is the program itself; a DOS machine that
    // started this image would find int 20h (end of program) and leave.
    area[kCodeAt] = 0xCD;
    area[kCodeAt + 1] = 0x20;
    for (int n = 0; n < kPages; ++n)
        std::copy(pages[n].begin(), pages[n].end(), area.begin() + kFirstPage + n * kPageBytes);
    return area;
}

std::span<const uint8_t, kPageBytes> PageOf(std::span<const uint8_t, kAreaBytes> area, int n) {
    return area.subspan(Get16(area, kFirstPageOffsetAt) + (n - 1) * kPageBytes).first<kPageBytes>();
}

}  // namespace slideshow

#include "slideshow/slideshow.h"

#include <algorithm>

#include "dos/keyboard.h"
#include "dos/video.h"

namespace slideshow {
namespace {

constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kEnd = 79, kDown = 80, kPgDn = 81;

// The BIOS teletype writes characters only: the row keeps its colours.
void EraseRowByTeletype(int row) {
    for (int col = 0; col < dos::kColumns - 1; ++col) dos::PokeCell(col, row, ' ', dos::ReadCellAttr(col, row));
    dos::SetCursorPos(dos::kColumns - 1, row);
}

void CopyToVideo(std::span<const uint8_t> bytes) {
    std::copy_n(bytes.begin(), dos::kVideoBytes, dos::Video().memory.begin());
}

void ShowCurrentPage(Area area) {
    CopyToVideo(PageOf(area, Get16(area, kCurrentPageAt)));
}

// The page a key of the table leads to, before it is kept within 1..count.
int PageAfter(uint8_t scan, int page, int count) {
    switch (scan) {
    case kHome: return 1;
    case kUp:
    case kPgUp: return page - 1;
    case kDown:
    case kPgDn: return page + 1;
    case kEnd: return count;
    default: return -1;
    }
}

}  // namespace

int RunSlideShow(Area area) {
    Put16(area, kFirstPageOffsetAt, kFirstPage);
    const bool mono = dos::Video().mode == 7;
    Put16(area, kVideoSegmentAt, mono ? kMonoSegment : kColourSegment);
    dos::SetCursorShape(0x20, 0x00);

    // The command that started the show stands on the row above the cursor;
    // on the top row there is none to erase.
    const int row = dos::Video().cursorRow;
    if (row > 0) EraseRowByTeletype(row - 1);
    area[kSavedRowAt] = static_cast<uint8_t>(std::max(row - 2, 0));
    std::copy_n(dos::Video().memory.begin(), dos::kVideoBytes, area.begin() + kSavedScreenAt);

    const int count = Get16(area, kPageCountAt);
    ShowCurrentPage(area);
    for (;;) {
        const dos::BiosKey key = dos::ReadBiosKey();
        if ((key.ch & ~0x20) == 27) break;
        const int next = PageAfter(key.scan, Get16(area, kCurrentPageAt), count);
        if (next < 0) continue;   // not a key of the table: nothing redrawn
        Put16(area, kCurrentPageAt, static_cast<uint16_t>(std::clamp(next, 1, count)));
        ShowCurrentPage(area);
    }

    CopyToVideo(std::span<const uint8_t>(area).subspan(kSavedScreenAt, dos::kVideoBytes));
    dos::SetCursorPos(0, area[kSavedRowAt]);
    if (mono)
        dos::SetCursorShape(12, 13);
    else
        dos::SetCursorShape(6, 7);
    return 0;
}

}  // namespace slideshow

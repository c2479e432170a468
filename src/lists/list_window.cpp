#include "lists/list_window.h"

#include <algorithm>

#include "catalogue/block_io.h"
#include "catalogue/folders.h"
#include "settings/settings.h"
#include "tui/editor.h"
#include "tui/event.h"
#include "tui/help.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/text.h"
#include "tui/window.h"

namespace lists {

namespace {

using tui::Palette;
using enum tui::Role;
namespace key = tui::key;

constexpr int kFollowPauseMs = 100;   // right button held over the list

}  // namespace

ListWindow::ListWindow(int x1, int y1, int x2, int bottom, const std::vector<Heading>& headings, ColumnsOf columns)
    : x1_(x1), y1_(y1), x2_(x2), c1_(x1 + 1), c2_(x2 - 1), r1_(y1 + 3), r2_(bottom - 1),
      columns_(std::move(columns)),
      area_(c1_, r1_, c2_, r2_, [this](int index, int row, bool cursor) { DrawEntry(index, row, cursor); }) {
    const uint8_t a = Palette(ListWindow30);
    tui::OpenWindow(x1, y1, x2, bottom, {.frame = tui::FrameStyle::Single, .frameAttr = a, .closeBox = true});
    tui::WriteAt(x2, r1_, a, "\x1E");
    tui::WriteAt(x2, r2_, a, "\x1F");
    for (const Heading& h : headings) tui::WriteAt(x1 + h.offset, y1 + 1, a, h.text);
    tui::HorizontalLine(x1 + 1, y1 + 2, x2 - 1, 1, a);
}

void ListWindow::Close() {
    if (!open_) return;
    open_ = false;
    tui::CloseWindow();
}

void ListWindow::BeginLoad(int savedEntry, int savedRow) {
    loadTop_ = savedEntry - savedRow + 1;
    nextLoadRow_ = r1_;
}

void ListWindow::Loaded(int count) {
    area_.SetPosition({count, Number(), Row()});
    if (count >= loadTop_ && nextLoadRow_ <= r2_) DrawEntry(count - 1, nextLoadRow_++, false);
}

void ListWindow::Restore(int savedEntry, int savedRow) {
    const int drawnTop = std::max(loadTop_, 1);
    area_.SetPosition(RestorePosition(savedEntry, savedRow, Count(), area_.Height()));
    const int top = area_.Position().Top();
    if (top != drawnTop || drawnTop > Count()) area_.DrawPage(top);
    area_.DrawCursor();
}

void ListWindow::DrawEntry(int index, int screenRow, bool cursor) {
    const uint8_t plain = Palette(ListWindow30);
    if (index < 0 || index >= Count()) {
        tui::WriteAt(c1_, screenRow, plain, std::string(c2_ - c1_, ' '));
        return;
    }
    std::vector<int> bars;
    std::string line = FormatLine(columns_(index), c2_ - c1_ + 1, &bars);
    tui::WriteAt(c1_, screenRow, cursor ? Palette(Pressed12) : plain, line);
    // The cursor line keeps its separators in the list colour.
    if (cursor)
        for (int at : bars) tui::WriteAt(c1_ + at, screenRow, plain, line.substr(at, 1));
    if (highlight_) {
        const auto [at, length] = highlight_(index);
        const int end = std::min(at + length, static_cast<int>(line.size()));
        if (length > 0 && at < end)
            tui::WriteAt(c1_ + at, screenRow, Palette(Translated28),
                         line.substr(static_cast<size_t>(at), static_cast<size_t>(end - at)));
    }
}

void ListWindow::AddButton(const tui::Area& button, tui::KeyCode alsoKey) {
    button_ = button;
    buttonKey_ = alsoKey;
    tui::DrawArea(button, {.shadow = Palette(MainBackground1)}, 0);
}

tui::KeyCode ListWindow::Poll() {
    for (;;) {
        const tui::Event e = tui::PollEvent();
        if (e.IsKey()) {
            lastKeyExtended_ = e.Extended();
            return tui::OneByteKey(e);
        }
        lastKeyExtended_ = false;
        if (area_.Wheel(e, x2_)) continue;
        const tui::SameLook sameLook;
        if (const auto k = area_.ListPointer(clicks_, x2_, kFollowPauseMs, pauseAfterInput_)) {
            if (*k == key::None) continue;
            return *k;
        }
        if (tui::CloseBoxClicked()) return key::Esc;
        if (button_ && tui::HitAreas(std::span(&*button_, 1), {.shadow = Palette(MainBackground1)}, {}).area) {
            lastKeyExtended_ = true;
            return button_->action;
        }
        if (const tui::KeyCode k = tui::OkHelpQuitClicked(); k != key::None) return k;
    }
}

tui::KeyCode ListWindow::NextInput() {
    area_.BeforeInput(clicks_, pauseAfterInput_, settings::Current().scrollDelay);
    return Poll();
}

bool ListWindow::HandleMove(tui::KeyCode k) { return area_.HandleMoveKey(k); }

void ListWindow::Redraw(const ListPosition& position) {
    area_.SetPosition(position);
    area_.DrawPage(position.Top());
    area_.DrawCursor();
}

tui::KeyCode ListWindow::RunKeyLoop(const std::function<void(int index)>& editEntry,
                                    const std::function<void(int index)>& removeEntry) {
    for (;;) {
        tui::KeyCode k = NextInput();
        if (HandleMove(k)) continue;
        if (button_ && lastKeyExtended_ && (k == tui::AltKeyOf(button_->caption) || k == buttonKey_))
            return button_->action;
        switch (k) {
        case key::Backspace:
            if (Count() > 0) {
                editEntry(Current());
                DrawCursorLine();   // with the text the entry now holds
            }
            break;
        case key::Del:
            if (lastKeyExtended_ && removeEntry && Count() > 0) removeEntry(Current());
            break;
        case key::Enter:
        case key::AltO:
            if (Count() > 0) return key::Enter;
            break;
        case key::Esc:
        case key::AltQ: return key::Esc;
        case key::AltA: tui::ShowContextHelp(); break;
        default: break;
        }
    }
}

bool ListWindow::EditField(int col, int width, std::string_view prompt, std::string& text) {
    constexpr uint8_t kFieldAttr = 0x0C, kCursorAttr = 0x0F;
    tui::StatusLine(prompt);
    tui::WriteAt(x1_ + col, CursorRow(), kFieldAttr, tui::PadRight(text, width));
    std::string edited = text;
    tui::KeyCode k = key::None;
    tui::EditLine(col, CursorRow() - y1_, width, width, kFieldAttr, kCursorAttr, k, edited);
    const bool accepted = k == key::Enter;
    if (accepted) text = tui::UpperFold(edited).substr(0, static_cast<size_t>(width));
    tui::StatusLine("");
    tui::DrawOkHelpQuit();
    return accepted;
}

void ListWindow::EditAndStore(int col, int width, std::string_view prompt, std::string& text, bool readOnly,
                              const std::function<int()>& store) {
    if (readOnly) {
        tui::Beep();   // nothing can be written back
        return;
    }
    if (EditField(col, width, prompt, text) && store() != dos::kOk) {
        tui::Beep();
        tui::StatusNote(catalogue::kWriteFailedStatus);
    }
}

bool OpenCatalogue(dos::File& file, std::string_view programDir, int helpTopic, bool& readOnly) {
    if (catalogue::OpenIndexFile(file, catalogue::DiskIndexPath(programDir), readOnly) != dos::kOk) return false;
    tui::SetHelpContext(3, 2, 19, helpTopic);
    tui::StatusLine("");
    tui::DrawOkHelpQuit();
    if (readOnly) tui::StatusNote(catalogue::kReadOnlyStatus);
    return true;
}

void CloseCatalogue(dos::File& file, bool readOnly, int rc) {
    if (file.IsOpen())
        if (int closed = file.Close(); rc == dos::kOk && !readOnly) rc = closed;
    if (rc != dos::kOk) tui::HeldNote(catalogue::kWriteFailedStatus);
}

}  // namespace lists

#include "browser/translated_view.h"

#include <algorithm>
#include <vector>

#include "browser/browse_logic.h"
#include "browser/browser.h"
#include "browser/pane.h"
#include "browser/translated_line.h"
#include "translation/dictionary.h"
#include "translation/dictionary_format.h"
#include "translation/dictionary_window.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/text.h"

namespace browser {

namespace {

using tui::Palette;
using enum tui::Role;

// Description line i where the pane shows it; nothing when it is out of view.
void WritePaneLine(const BrowserState& s, int i, std::string_view line) {
    if (const int row = PaneRow(s, i); row != 0)
        WriteCodedLine(row, line, s.firstColumn, Palette(PlainText3), Palette(Translated28),
                       Palette(TranslationWindow39));
}

}  // namespace

void ShowTranslated(BrowserState& s) {
    WriteDetails();
    s.showingTranslation = true;
    if (s.translated.valid) {
        RedrawPane();
        return;
    }
    if (!s.stored.valid) ReadDescription(s.index, s.CurrentFile(), s.stored);
    s.translated.lines = s.stored.lines;
    s.translated.count = s.stored.count;
    DrawPaneMarks(s);
    translation::PersonalDictionaryHeld personal;
    // Every line is translated, so that the pane scrolls over the cache; the
    // rows past the last line are blanked in the same pass.
    const int end = std::max(s.translated.count, s.firstLine - 1 + kPaneLines);
    for (int i = 0; i < end; ++i) {
        if (tui::KeyWaitingNow()) return;
        if (i >= s.translated.count) {
            WritePaneLine(s, i, {});
            continue;
        }
        std::string& line = s.translated.lines[static_cast<size_t>(i)];
        line = translation::TranslateLine(line);
        if (line.size() > kCachedChars) line.resize(kCachedChars);
        WritePaneLine(s, i, line);
    }
    s.translated.valid = true;
}

void ToggleTranslation(BrowserState& s) {
    if (s.showingTranslation) ShowStored();
    else ShowTranslated(s);
}

namespace {

// The pieces of pane line i as the view that is showing has them.
std::vector<translation::TextPiece> PaneLinePieces(BrowserState& s, int i) {
    if (!s.stored.valid) ReadDescription(s.index, s.CurrentFile(), s.stored);
    if (i >= s.stored.count) return {};
    const std::string& stored = s.stored.lines[static_cast<size_t>(i)];
    return s.showingTranslation ? translation::TranslatedPieces(stored) : translation::CutPieces(stored);
}

void Highlight(int from, int to, int row) {
    tui::HideMouse();
    for (int col = from; col <= to; ++col) tui::PutCell(col, row, tui::CharAt(col, row), Palette(DefaultButton13));
    tui::ShowMouse();
}

}  // namespace

bool DictionaryOnRightClick(BrowserState& s) {
    bool clicked = false;
    {
        const tui::SameLook sameLook;   // the browser's pass has looked at the input already
        clicked = tui::MouseClickIn(tui::kRightButton, kPaneLeft, kPaneTop, 79, kPaneTop + kPaneLines - 1, true);
    }
    if (!clicked) return false;
    const int col = tui::Mouse().ClickCol, row = tui::Mouse().ClickRow, line = row - kPaneTop + s.firstLine - 1;
    if (col > kPaneRight) return true;
    const size_t shownFrom = static_cast<size_t>(s.firstColumn - 1), index = shownFrom + static_cast<size_t>(col - kPaneLeft);
    const std::vector<translation::TextPiece> pieces = PaneLinePieces(s, line);
    size_t start = 0;
    const translation::TextPiece* piece = PieceAt(pieces, index, start);
    // Between words, on an address, a file name or a path, the click does nothing; nor
    // does it on a line that a key stopped before it was drawn.
    if (piece == nullptr || piece->kind == translation::PieceKind::Between || piece->kind == translation::PieceKind::Kept ||
        static_cast<uint8_t>(piece->text[index - start]) != tui::CharAt(col, row))
        return true;
    const int from = std::max(kPaneLeft, kPaneLeft + static_cast<int>(start) - static_cast<int>(shownFrom));
    const int to = std::min(kPaneRight, kPaneLeft + static_cast<int>(start + piece->text.size()) - 1 - static_cast<int>(shownFrom));
    Highlight(from, to, row);
    const bool translated = piece->kind == translation::PieceKind::Translated;
    const std::string word = translated ? piece->english : piece->text;
    // A translated piece gets its own colour back from the cache rather than the plain one.
    translation::OpenDictionaryWindow(word, tui::CellOffset(from, row),
                                      {.refreshPane = [&s](std::string_view word, std::string_view typed) {
                                           RefreshPaneWithNewWord(s, word, typed);
                                       },
                                       .forgetTranslation = [&s] { s.translated.valid = false; },
                                       .helpButton = ButtonArea(BrowserButton::Help)},
                                      translated ? 0 : to - from + 1);
    if (translated && s.translated.valid && line < s.translated.count)
        WritePaneLine(s, line, s.translated.lines[static_cast<size_t>(line)]);
    return true;
}

RefreshedLine RefreshLine(std::string_view cached, std::string_view word, std::string_view typed, bool translatedView) {
    const std::string clicked = tui::UpperFold(word);
    RefreshedLine out;
    CutWords(
        cached,
        [&](std::string_view w) {
            if (tui::UpperFold(w) != clicked) {
                out.cache += w;
                out.display += w;
                return;
            }
            std::string shown = translation::MatchCapital(typed, w);
            out.display += '\3' + shown + '\2';
            out.cache += translatedView ? '\1' + shown + '\2' : std::string(w);
        },
        [&](char c) {
            out.cache += c;
            out.display += c;
        });
    if (out.cache.size() > kCachedChars) out.cache.resize(kCachedChars);
    return out;
}

void RefreshPaneWithNewWord(BrowserState& s, std::string_view word, std::string_view typed) {
    DescriptionCache& cache = s.showingTranslation ? s.translated : s.stored;
    for (int i = 0; i < cache.count; ++i) {
        std::string& line = cache.lines[static_cast<size_t>(i)];
        RefreshedLine refreshed = RefreshLine(line, word, typed, s.showingTranslation);
        line = refreshed.cache;
        WritePaneLine(s, i, refreshed.display);
    }
}

}  // namespace browser

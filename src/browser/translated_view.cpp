#include "browser/translated_view.h"

#include <algorithm>

#include "browser/browse_logic.h"
#include "browser/browser.h"
#include "browser/translated_line.h"
#include "translation/dictionary.h"
#include "translation/dictionary_format.h"
#include "translation/dictionary_window.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace browser {

namespace {

using tui::Palette;
using enum tui::Role;

void WritePaneLine(int i, std::string_view line) {
    WriteCodedLine(kPaneTop + i, line, State().firstColumn, Palette(PlainText3), Palette(Translated28),
                   Palette(TranslationWindow39));
}

}  // namespace

void ShowTranslated() {
    BrowserState& s = State();
    WriteDetails();
    s.showingTranslation = true;
    if (s.translated.valid) {
        RedrawPane();
        return;
    }
    if (!s.stored.valid) ReadDescription(s.index, s.CurrentFile(), s.stored);
    s.translated.lines = s.stored.lines;
    s.translated.count = s.stored.count;
    translation::PersonalDictionaryHeld personal;
    for (int i = 0; i < kPaneLines; ++i) {
        if (tui::KeyWaitingNow()) return;
        std::string& line = s.translated.lines[static_cast<size_t>(i)];
        if (i < s.translated.count) {
            line = TranslateLine(line, [](std::string_view word) { return translation::TranslateWord(word); });
            if (line.size() > kCachedChars) line.resize(kCachedChars);
        }
        WritePaneLine(i, i < s.translated.count ? std::string_view(line) : std::string_view());
    }
    s.translated.valid = true;
}

void ToggleTranslation() {
    if (State().showingTranslation) ShowStored();
    else ShowTranslated();
}

bool DictionaryOnRightClick() {
    int pos = kPaneLeft;
    std::string word;
    if (!tui::WordAtMouse(tui::kRightButton, pos, kPaneTop, 79, kPaneTop + kPaneLines - 1,
                          Palette(DefaultButton13), word))
        return false;
    translation::OpenDictionaryWindow(word, static_cast<uint16_t>(pos),
                                      {.refreshPane = RefreshPaneWithNewWord,
                                       .forgetTranslation = [] { State().translated.valid = false; }});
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

void RefreshPaneWithNewWord(std::string_view word, std::string_view typed) {
    BrowserState& s = State();
    DescriptionCache& cache = s.showingTranslation ? s.translated : s.stored;
    const int count = std::min<int>(s.CurrentFile().lineCount, kPaneLines);
    for (int i = 0; i < count; ++i) {
        std::string& line = cache.lines[static_cast<size_t>(i)];
        RefreshedLine refreshed = RefreshLine(line, word, typed, s.showingTranslation);
        line = refreshed.cache;
        WritePaneLine(i, refreshed.display);
    }
}

}  // namespace browser

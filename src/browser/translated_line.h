#pragma once
// The word cutting of the translated view: a description line is words (runs
// of digits, the at sign, letters and bytes from 128 up) and the bytes between
// them, which stay as they are.
#include <string>
#include <string_view>

#include "translation/dictionary_format.h"

namespace browser {

// Calls word(piece) for each word and other(byte) for each byte between words, in line order.
template <typename OnWord, typename OnOther>
void CutWords(std::string_view line, OnWord&& word, OnOther&& other) {
    size_t at = 0;
    while (at < line.size()) {
        if (!translation::IsWordByte(static_cast<uint8_t>(line[at]))) {
            other(line[at++]);
            continue;
        }
        size_t end = at;
        while (end < line.size() && translation::IsWordByte(static_cast<uint8_t>(line[end]))) ++end;
        word(line.substr(at, end - at));
        at = end;
    }
}

// The line with every word replaced by what translate gives for it.
template <typename Translate>
std::string TranslateLine(std::string_view line, Translate&& translate) {
    std::string out;
    CutWords(line, [&](std::string_view w) { out += translate(w); }, [&](char c) { out += c; });
    return out;
}

}  // namespace browser

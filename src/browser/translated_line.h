#pragma once
// The word cutting of the translated view: a description line is words (runs
// of digits, the at sign, letters and bytes from 128 up), pieces kept whole
// and the bytes between them, which stay as they are.
#include <string>
#include <string_view>

#include "translation/text_pieces.h"

namespace browser {

// Calls word(piece) for each word and other(byte) for each byte between words,
// in line order; the bytes of an address, a file name or a path are no word.
template <typename OnWord, typename OnOther>
void CutWords(std::string_view line, OnWord&& word, OnOther&& other) {
    for (const translation::TextPiece& piece : translation::CutPieces(line)) {
        if (piece.kind == translation::PieceKind::Word) word(std::string_view(piece.text));
        else
            for (char c : piece.text) other(c);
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

// A description line of any bytes cut into pieces and contracted: the pieces
// give the line back byte for byte, kept pieces lie in order inside it, and
// the contraction of any translated pieces stays within what it was given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "translation/text_pieces.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    size_t end = 0;
    for (auto [first, second] : translation::KeptSpans(line)) {
        Check(first >= end && first < second && second <= line.size());
        end = second;
    }
    std::vector<translation::TextPiece> pieces = translation::CutPieces(line);
    Check(translation::JoinPieces(pieces, false) == line);
    // Every word "translated" into one of the words the contractions act on.
    static constexpr std::string_view kFrench[] = {"de", "le", "les", "\x85", "ce", "est", "que", "il", "si",
                                                   "ils", "la", "heure", "haut", "aide", "parce que", ""};
    size_t length = 0, n = 0;
    for (translation::TextPiece& p : pieces) {
        if (p.kind != translation::PieceKind::Word) continue;
        p = {translation::PieceKind::Translated, std::string(kFrench[n++ % std::size(kFrench)]), p.text};
    }
    for (const translation::TextPiece& p : pieces) length += p.text.size();
    translation::ContractFrench(pieces);
    size_t after = 0, start = 0;
    for (const translation::TextPiece& p : pieces) after += p.text.size();
    Check(after <= length);
    for (size_t i = 0; i < after; ++i) Check(translation::PieceAt(pieces, i, start) != nullptr && start <= i);
    Check(translation::PieceAt(pieces, after, start) == nullptr);
    return 0;
}

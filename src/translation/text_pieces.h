#pragma once
// A description line as the translated view, printing and the right click
// see it: words, the bytes between them, and pieces that are kept whole and
// never translated (web and e-mail addresses, file names with an extension,
// DOS and Unix paths, names joined by underscores). After the word-by-word translation the French articles
// and pronouns that the dictionary produced are contracted and elided as
// French writes them.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace translation {

enum class PieceKind {
    Between,      // one byte between words, kept
    Word,         // a word as stored
    Kept,         // an address, a file name or a path: one piece, as stored
    Translated,   // what the dictionaries gave for a stored word
};

struct TextPiece {
    PieceKind kind = PieceKind::Between;
    std::string text;      // as shown
    std::string english;   // Translated: the stored word it came from (the first one of a contraction)
    bool operator==(const TextPiece&) const = default;
};

// The byte ranges [first, second) of the line that are kept whole, in order.
std::vector<std::pair<size_t, size_t>> KeptSpans(std::string_view line);

// The line cut into pieces: kept pieces first, then words (runs of word
// bytes) and every other byte on its own.
std::vector<TextPiece> CutPieces(std::string_view line);

// After the word-by-word translation: de le -> du, de les -> des, à le -> au,
// à les -> aux; before a vowel or a mute h, le/la -> l', de -> d', que -> qu',
// ne -> n', je -> j', me/te/se -> m'/t'/s'; ce est -> c'est, si il(s) ->
// s'il(s). Only a translated piece is changed, never a stored word; two
// translated pieces joined this way become one, which keeps the first one's
// English word.
void ContractFrench(std::vector<TextPiece>& pieces);

// The pieces as one line; with `codes`, each translated piece between the
// bytes 1 and 2.
std::string JoinPieces(const std::vector<TextPiece>& pieces, bool codes);

// The piece that shows the character at `index` of the joined line (codes not
// counted), and where it starts; nullptr past the end.
const TextPiece* PieceAt(const std::vector<TextPiece>& pieces, size_t index, size_t& start);

}  // namespace translation

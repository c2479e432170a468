/*
 * Checks how a line is cut into pieces and put together again after translation. CutPieces
 * separates words, kept texts such as file names, and the bytes between them. Words with a
 * translation become Translated pieces, ContractFrench applies elision and contraction between
 * neighbours, and JoinPieces makes the line again, with or without colour marks. A map stands in
 * for the dictionaries, so no files are needed.
 */
#include "translation/text_pieces.h"

#include <gtest/gtest.h>

#include <map>

#include "dos/codepage.h"

using namespace dos::literals;
using translation::PieceKind;
using translation::TextPiece;

namespace {

// The kept pieces of a line, one string each.
std::vector<std::string> Kept(std::string_view line) {
    std::vector<std::string> kept;
    for (const TextPiece& p : translation::CutPieces(line))
        if (p.kind == PieceKind::Kept) kept.push_back(p.text);
    return kept;
}

// Each case lists the kept pieces in line order; an empty list means that nothing is kept.
// Punctuation around a piece stays out of it: "leo/..." keeps its slash but loses the three dots,
// and "/F=" comes without its round brackets. A slash after a blank or a bracket can begin a kept
// piece, but one between two words, as in "and/or", does not.
TEST(CutPieces, AddressesFileNamesAndPathsAreKeptWholeAndNothingElse) {
    struct Case {
        std::string_view line;
        std::vector<std::string> kept;
    } cases[] = {
        {"See http://user.rol.ru/~dxover/free/program.html for the latest version.",
         {"http://user.rol.ru/~dxover/free/program.html"}},
        {"(https://example.com/download?file=setup&lang=en), or ftp://ftp.leo.org/pub/comp/os/os2/leo/...",
         {"https://example.com/download?file=setup&lang=en", "ftp://ftp.leo.org/pub/comp/os/os2/leo/"}},
        {"Home page: www.ghostgum.com.au. Mail the author", {"www.ghostgum.com.au"}},
        {"Author: Kai Uwe Rommel <rommel@ars.de>, by dink@r0x.com.", {"rommel@ars.de", "dink@r0x.com"}},
        {"Run SETUP.EXE, then read readme.txt and FILE_ID.DIZ.", {"SETUP.EXE", "readme.txt", "FILE_ID.DIZ"}},
        {"Int9.EXE-advanced program, FontGrab.COM(v2.0beta)", {"Int9.EXE", "FontGrab.COM"}},
        {"Copy it to C:\\DOS\\EDIT.COM or to \\UTILS\\.", {"C:\\DOS\\EDIT.COM", "\\UTILS\\"}},
        {"Install into /usr/local/bin and ~/bin, run ./configure.", {"/usr/local/bin", "~/bin", "./configure"}},
        {"A cool /lookup command (/F=) for it", {"/lookup", "/F="}},
        {"archive.tar.gz", {"archive.tar.gz"}},
        {"(V0.12) fix_yenc - FREEWARE, Drive_OK", {"V0.12", "fix_yenc", "Drive_OK"}},
        // Words that only look like it: a sentence without its blank, slashes between words, an at sign.
        {"Windows 9x/ME/NT and/or OS/2, 50 files @ 2 each", {}},
        {"undo feature.Full English documentation", {}},
        {"the end.", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Kept(c.line), c.kept) << c.line;
}

TEST(CutPieces, WordsAndTheBytesBetweenThemRebuildTheLine) {
    const std::string line = "This program's home: http://a.b/c, see SETUP.EXE.";
    std::vector<TextPiece> pieces = translation::CutPieces(line);
    EXPECT_EQ(translation::JoinPieces(pieces, true), line);
    EXPECT_EQ(pieces[0], (TextPiece{PieceKind::Word, "This", {}}));
    EXPECT_EQ(pieces[1], (TextPiece{PieceKind::Between, " ", {}}));
    // The apostrophe ends a word: "program" is the piece at index 2, and the apostrophe is a piece
    // of its own.
    EXPECT_EQ(pieces[3], (TextPiece{PieceKind::Between, "'", {}}));
}

// A line whose words in `french` are translated, as the dictionaries would do it.
std::vector<TextPiece> Translated(std::string_view line, const std::map<std::string, std::string>& french) {
    std::vector<TextPiece> pieces = translation::CutPieces(line);
    for (TextPiece& p : pieces) {
        auto found = french.find(p.text);
        if (p.kind != PieceKind::Word || found == french.end()) continue;
        // The right side is built in full before the assignment, so the English text reaches the
        // third field before p.text is replaced.
        p = {PieceKind::Translated, found->second, p.text};
    }
    // Called once the whole line is translated, because whether a word is shortened depends on the
    // word after it.
    translation::ContractFrench(pieces);
    return pieces;
}

// In "of the install" the words become de, le, installation. Eliding first gives "l'installation"
// and leaves "de" alone; contracting first would give "du installation".
TEST(ContractFrench, ElisionAndContractionsOnTranslatedWordsOnly) {
    // The translations are picked to bring certain pairs together, not to be right: "files" gives
    // "les" so that "of files" meets de + les, and "The2" is there because "the" already gives
    // "le". Words absent from the map, such as ANSI or Monde, remain stored words.
    const std::map<std::string, std::string> french = {
        {"of", "de"}, {"the", "le"}, {"The", "Le"}, {"The2", "la"}, {"to", "\x85"}, {"this", "ce"}, {"is", "est"},
        {"that", "que"}, {"it", "il"}, {"they", "ils"}, {"if", "si"}, {"not", "ne"}, {"I", "je"},
        {"install", "installation"}, {"files", "les"}, {"system", "syst\x8Ame"}, {"hour", "heure"},
        {"top", "haut"}, {"help", "aide"}, {"has", "a"}, {"uses", "utilise"}, {"because", "parce que"},
        {"offers", "offre"}};
    struct Case {
        std::string_view english, french;
    } cases[] = {
        {"of the system", "du syst\x8Ame"},
        {"of files", "des"},
        {"to the system", "au syst\x8Ame"},
        {"to files", "aux"},
        {"of the install", "de l'installation"},   // elision before contraction: "de l'"
        {"the install", "l'installation"},
        {"The install", "L'installation"},
        {"The2 install", "l'installation"},
        {"of help", "d'aide"},
        {"the hour", "l'heure"},                 // a mute h
        {"the top", "le haut"},                  // an aspirated h
        {"this is", "c'est"},
        {"that it", "qu'il"},
        {"because it", "parce qu'il"},
        {"if it", "s'il"},
        {"if they", "s'ils"},
        {"not offers", "n'offre"},
        {"I uses", "j'utilise"},
        {"the ANSI driver", "l'ANSI driver"},     // a stored word takes the elision and stays itself
        {"the hardware", "le hardware"},          // a stored word's h is aspirated
        {"the AUTOEXEC.BAT", "l'AUTOEXEC.BAT"},
        {"the SETUP.EXE", "le SETUP.EXE"},
        {"the  install", "le  installation"},     // only across one blank
        {"de le Monde", "de le Monde"},           // stored words are never changed
        {"the, install", "le, installation"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translation::JoinPieces(Translated(c.english, french), false), c.french) << c.english;
}

TEST(ContractFrench, AContractedWordIsOnePieceThatKeepsItsFirstEnglishWordAndItsColour) {
    const std::map<std::string, std::string> french = {{"of", "de"}, {"the", "le"}, {"system", "syst\x8Ame"},
                                                       {"install", "installation"}, {"update", "mise \x85 jour"}};
    std::vector<TextPiece> pieces = Translated("of the system, the install the UPDATE", french);
    // The cut gives 14 pieces, the comma and the blank after it being two. "of the" and "the
    // install" each shrink from three pieces to one, and "the UPDATE" loses only its blank, which
    // leaves 9.
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0], (TextPiece{PieceKind::Translated, "du", "of"}));
    EXPECT_EQ(pieces[5], (TextPiece{PieceKind::Translated, "l'installation", "the"}));
    EXPECT_EQ(pieces[7], (TextPiece{PieceKind::Translated, "l'", "the"}));
    // The map is searched by exact case, so UPDATE is not found under "update". It stays a
    // separate piece after "l'", so the colour marks enclose only the translated part.
    EXPECT_EQ(pieces[8], (TextPiece{PieceKind::Word, "UPDATE", {}}));
    EXPECT_EQ(translation::JoinPieces(pieces, true),
              "\1du\2 \1syst\x8Ame\2, \1l'installation\2 \1l'\2UPDATE");

    size_t start = 0;
    EXPECT_EQ(translation::PieceAt(pieces, 1, start), &pieces[0]);
    EXPECT_EQ(start, 0u);
    // Positions count the text without colour marks: the pieces before this one take 2 + 1 + 7 + 1
    // + 1 = 12 characters, so its 14 characters cover offsets 12 to 25.
    EXPECT_EQ(translation::PieceAt(pieces, 20, start), &pieces[5]);   // inside "installation"
    EXPECT_EQ(start, 12u);
    EXPECT_EQ(translation::PieceAt(pieces, 99, start), nullptr);
}

}  // namespace

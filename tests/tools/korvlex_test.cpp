/*
 * Checks the making of the English-French dictionary from its inputs to the shipped file. Word
 * lists of tab-separated pairs are folded into upper-case keys and code page 437 translations, and
 * FreeDict entries and derived plurals are turned into lists of that same form. The order of the
 * lists matters, because the first translation stored for a key stays. The last tests read the
 * shipped dictionary through the translation code's own decoding functions, so they also hold the
 * file format and its letter index to what a reader expects.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "freedict.h"
#include "translation/dictionary_format.h"
#include "word_list.h"

namespace {

using translation::DictionaryEntry;

// Both calls add to the same vector, and a key already there is not replaced: "file" keeps
// "fichier" from the glossary against "lime" and "dossier". A list that must win has to be added
// first, and sorting comes after the last one.
TEST(KorvlexWordList, PairsAreFoldedConvertedAndTheFirstListWins) {
    std::vector<DictionaryEntry> entries;
    korvlex::ListStats glossary, general;
    korvlex::AddWordList("# comment\n\nfile\tfichier\r\nCafé\tcafé\nœuvre\tœuvre\nlevel\tÀ niveau\n"
                         "internationalisations\tinternationalisations\n",
                         entries, glossary);
    korvlex::AddWordList("file\tlime\nFILE\tdossier\ngame\tjeu\ne-mail\tcourriel\na few\tquelques\n3d\ttrois d\n"
                         "\tvide\nbroken\nsnake\t\xF0\x9F\x90\x8D\n",
                         entries, general);
    korvlex::SortEntries(entries);
    // Keys lose their accents while translations keep them where code page 437 has the letter:
    // "Café" is stored under CAFE with é as 0x82. It has no À, so "À niveau" falls back to a plain
    // A.
    std::vector<DictionaryEntry> expected = {
        {"CAFE", "caf\x82"},
        {"FILE", "fichier"},
        {"GAME", "jeu"},
        {"INTERNATIONALISATION", "internationalisation"},   // both sides cut to 20
        {"LEVEL", "A niveau"},
        {"OEUVRE", "oeuvre"},
    };
    EXPECT_EQ(entries, expected);
    // The comment and the blank line are not counted, which leaves 5 of the 7 lines.
    EXPECT_EQ(glossary.lines, 5);
    EXPECT_EQ(glossary.kept, 5);
    // Each counted line ends in one of three ways: 1 kept, 2 duplicates and 6 unusable make the 9.
    // FILE is a duplicate of "file" because keys are compared after folding.
    EXPECT_EQ(general.lines, 9);
    EXPECT_EQ(general.kept, 1);
    EXPECT_EQ(general.duplicates, 2);
    EXPECT_EQ(general.unusable, 6);   // e-mail, a few, 3d, an empty word, no tab, a character without a byte
}

TEST(KorvlexWordList, LigaturesAreSpeltOut) {
    std::string bytes;
    EXPECT_TRUE(korvlex::ToDictionaryBytes("œuvre Œil", bytes));
    EXPECT_EQ(bytes, "oeuvre OEil");
    // The same string is passed again and ends up with the new bytes only, so the function
    // replaces its output instead of appending to it.
    EXPECT_TRUE(korvlex::ToDictionaryBytes("à ç é è ê ë î ï ô û ù ü É Ç", bytes));
    EXPECT_EQ(bytes, "\x85 \x87 \x82 \x8A \x88 \x89 \x8C \x8B \x93 \x96 \x97 \x81 \x90 \x80");
    // Code page 437 does have this character, yet it is refused: the conversion accepts fewer
    // characters than the code page holds.
    EXPECT_FALSE(korvlex::ToDictionaryBytes("\xE2\x94\x80", bytes));   // a box line has no letter byte
}

TEST(KorvlexFreeDict, TheFirstShortAlternativeOfTheSensesInOrder) {
    // The headword line, sense numbers and remarks in parentheses are dropped, then the first
    // alternative that is short enough is taken. The 35 characters of "une traduction bien trop
    // longue ici" are passed over in favour of "court", and an empty result means that nothing was
    // usable. Order decides, not meaning, so "cat" gives "mégère".
    struct Case { std::string_view entry, chosen; } cases[] = {
        {"cat /kæt/\n1. mégère, peau de vache, rosse\n2. chat\n", "mégère"},
        {"game /geim/\njeu\n", "jeu"},
        {"x /x/\n1. une traduction bien trop longue ici, court\n", "court"},
        {"x /x/\n1. (familier) truc (chose)\n", "truc"},
        {"x /x/\n1. une traduction bien trop longue ici\n2. (remarque seule)\n", ""},
        {"x /x/\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(korvlex::ChooseTranslation(c.entry), c.chosen) << c.entry;
}

TEST(KorvlexFreeDict, IndexEntriesGiveOnePairEachSmallLettersFirst) {
    // The first entry takes 8 + 13 = 21 bytes, as each é counts for two, and the second 8 + 9 =
    // 17. The offsets in the index depend on these lengths, so a change to this text needs new
    // base 64 digits there.
    std::string text = "Abc /a/\nAbécédaire\nabc /a/\nalphabet\n";
    // Offsets and lengths of bytes in base 64: 0 and 21 (V), 21 (V) and 17 (R).
    std::string index = "00databaseinfo\tA\tB\nAbc\tA\tV\nabc\tV\tR\nbroken\tV\t@@\npast\tZZZ\tB\n";
    // The database's own entry, the one with invalid digits and the one pointing past the text
    // give no line. "abc" comes before "Abc" although the index has them the other way round; both
    // fold to one key, so the first would win in AddWordList.
    EXPECT_EQ(korvlex::FreeDictWordList(index, text), "abc\talphabet\nAbc\tAbécédaire\n");
}

TEST(KorvlexFreeDict, PluralFormsOfOneWordNouns) {
    std::string list =
        "barrel\ttonneau\nfriend\tami\nbox\tboîte\nparty\tfête\nday\tjour\nhorse\tcheval\nmoss\tmousse\n"
        "nose\tnez\nrun\tfonctionner\nquickly\tvite\npainted\tpeint\nsea\tmer Adriatique\nmap\tcarte\xE2\x80\x90plan\n"
        "France\tFrance\nbirth\tNaissance\n";
    // Only the new plurals are returned, not the singulars. The English ending follows the word
    // (boxes, parties, but days) and so does the French one (tonneaux, chevaux, nez unchanged).
    // The other eight pairs, among them verbs, adverbs, capitalised words and translations of
    // several words, give nothing.
    EXPECT_EQ(korvlex::PluralForms(list),
              "barrels\ttonneaux\nfriends\tamis\nboxes\tboîtes\nparties\tfêtes\ndays\tjours\nhorses\tchevaux\n"
              "noses\tnez\n");
}

std::string ShippedDictionary() {
    // Binary mode keeps the bytes as stored, since the tests work with offsets into them. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(KORV_DIC, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(ShippedDictionary, HasTheHeaderTheGlossaryAndTheGeneralWords) {
    std::string file = ShippedDictionary();
    ASSERT_TRUE(translation::HasMainHeader(file));
    // Literals such as "\x82" "cran" are split because c is a hexadecimal digit: in one piece the
    // escape would run on and take it in.
    struct Case { std::string_view key, translation; } cases[] = {
        {"HELLO", "bonjour"},  {"FILE", "fichier"}, {"FILES", "fichiers"}, {"GAMES", "jeux"},
        {"THE", "le"},         {"SCREEN", "\x82" "cran"}, {"SHAREWARE", "shareware"},
        {"REGISTERED", "enregistr\x82"}, {"SUPPORTED", "pris en charge"}, {"MOONS", "lunes"},
    };
    for (const Case& c : cases) {
        std::string translation;
        EXPECT_TRUE(translation::FindInMain(file, c.key, translation)) << c.key;
        EXPECT_EQ(translation, c.translation) << c.key;
    }
    // Entries sorted, fields within the format, and each letter's index at its first entry.
    DictionaryEntry entry;
    std::string previous;
    // 0 marks a letter that has had no entry yet; the index check at the end relies on it.
    std::array<uint32_t, 26> first{};
    uint32_t position = translation::kFirstEntry, next = 0;
    for (; translation::DecodeEntry(file, position, entry, next); position = next) {
        // Strictly less, so a key stored twice fails as well as one out of order.
        EXPECT_LT(previous, entry.english);
        char letter = entry.english[0];
        // Must stop the test, because the letter is used as an index into the 26 places of first.
        ASSERT_TRUE(letter >= 'A' && letter <= 'Z') << entry.english;
        if (first[letter - 'A'] == 0) first[letter - 'A'] = position;
        previous = entry.english;
    }
    // The loop ends at the first entry that does not decode. Only a stop exactly at the end of the
    // file shows that it ran out of entries and did not meet a damaged one.
    EXPECT_EQ(position, file.size());
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        uint32_t start = 0;
        // A start must be found for all 26 letters, but its value is compared only where the walk
        // above met an entry.
        ASSERT_TRUE(translation::LetterStart(file, letter, start));
        if (first[letter - 'A'] != 0) {
            EXPECT_EQ(start, first[letter - 'A']) << letter;
        }
    }
}

// The most frequent words of real descriptions, with the sense they have
// there: nouns stay nouns ("program" is no verb), names of the field are kept.
TEST(ShippedDictionary, TheMostFrequentWordsOfDescriptionsTakeTheirSenseInTheField) {
    const std::string file = ShippedDictionary();
    struct Case { std::string_view key, translation; } cases[] = {
        {"THE", "le"}, {"AND", "et"}, {"TO", "\x85"}, {"FOR", "pour"}, {"OF", "de"}, {"FILE", "fichier"},
        {"IS", "est"}, {"FILES", "fichiers"}, {"OR", "ou"}, {"WITH", "avec"}, {"IN", "dans"}, {"BATCH", "batch"},
        {"BY", "par"}, {"IT", "il"}, {"COMMAND", "commande"}, {"AS", "comme"}, {"PROGRAM", "programme"},
        {"THIS", "ce"}, {"FROM", "de"}, {"YOU", "vous"}, {"ON", "sur"}, {"AN", "un"}, {"THAT", "qui"},
        {"CAN", "peut"}, {"FREEWARE", "gratuiciel"}, {"UTILITY", "utilitaire"}, {"BE", "\x88tre"},
        {"YOUR", "votre"}, {"SOURCE", "source"}, {"TEXT", "texte"}, {"TIME", "heure"}, {"DATE", "date"},
        {"ALL", "tous"}, {"LINE", "ligne"}, {"VERSION", "version"}, {"ALSO", "aussi"},
        {"UTILITIES", "utilitaires"}, {"CODE", "code"}, {"ARE", "sont"}, {"FREE", "gratuit"},
        {"ARCHIVE", "archive"}, {"USED", "utilis\x82"}, {"DIRECTORY", "r\x82pertoire"},
        {"SUPPORT", "prise en charge"}, {"ONLY", "seulement"}, {"PATH", "chemin"}, {"USE", "utiliser"},
        {"PROGRAMS", "programmes"}, {"RUN", "ex\x82" "cuter"}, {"DISK", "disque"}, {"INTO", "dans"},
        {"NOT", "pas"}, {"FULL", "complet"}, {"HAS", "a"}, {"MORE", "plus"}, {"IF", "si"}, {"WHICH", "qui"},
        {"INCLUDED", "inclus"}, {"ONE", "un"}, {"SYSTEM", "syst\x8Ame"}, {"USING", "utilisant"},
        {"NAME", "nom"}, {"DRIVE", "lecteur"}, {"INCLUDES", "inclut"}, {"LIST", "liste"}, {"OPTIONS", "options"},
        {"SOFTWARE", "logiciel"}, {"NUMBER", "nombre"}, {"OTHER", "autre"}, {"MAY", "peut"},
        {"ENVIRONMENT", "environnement"}, {"HELP", "aide"}, {"SUPPORTS", "g\x8Are"}, {"USER", "utilisateur"},
        {"DOCUMENTATION", "documentation"}, {"SET", "d\x82" "finir"}, {"CHANGE", "changer"}, {"OUTPUT", "sortie"},
        {"DIRECTORIES", "r\x82pertoires"}, {"EDITOR", "\x82" "diteur"}, {"SMALL", "petit"},
        {"CURRENT", "courant"}, {"TYPE", "type"}, {"VARIABLE", "variable"}, {"ALLOWS", "permet"},
        {"COMMANDS", "commandes"}, {"UNDER", "sous"}, {"FAST", "rapide"}, {"DATA", "donn\x82" "es"},
        {"DAY", "jour"}, {"ATTRIBUTES", "attributs"}, {"EXECUTABLE", "ex\x82" "cutable"}, {"FEATURES", "fonctions"},
        {"NEW", "nouveau"}, {"REMOVE", "supprimer"}, {"WITHOUT", "sans"}, {"MESSAGE", "message"},
        {"MOUSE", "souris"}, {"SIZE", "taille"}, {"WRITTEN", "\x82" "crit"}, {"PROVIDES", "fournit"},
        {"SCREEN", "\x82" "cran"},
        // Senses a general dictionary gets wrong, and the words of the field it lacks.
        {"MEANS", "signifie"}, {"BIT", "bit"}, {"PROJECT", "projet"}, {"PROVIDED", "fourni"}, {"CALLED", "appel\x82"},
        {"PUBLISHED", "publi\x82"}, {"BROWSER", "navigateur"}, {"HARDWARE", "mat\x82riel"}, {"AUDIO", "audio"},
        {"TRANSLATION", "traduction"}, {"LATER", "plus tard"},
        // Names kept as they are stored: the translation is the key itself.
        {"DOS", "DOS"}, {"BBS", "BBS"}, {"GNU", "GNU"}, {"JAM", "JAM"}, {"ME", "ME"}, {"NT", "NT"}, {"XP", "XP"},
        {"ANSI", "ANSI"}, {"VGA", "VGA"}, {"WIN", "WIN"}, {"ICE", "ICE"},
    };
    // A name kept as it is still needs its own entry: FindInMain has to return true for DOS, not
    // merely leave the word alone. The checks do not stop at a failure, so one run lists all the
    // wrong words.
    for (const Case& c : cases) {
        std::string translation;
        EXPECT_TRUE(translation::FindInMain(file, c.key, translation)) << c.key;
        EXPECT_EQ(translation, c.translation) << c.key;
    }
}

}  // namespace

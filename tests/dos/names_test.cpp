#include "dos/names.h"

#include <gtest/gtest.h>

#include "dos/codepage.h"

using namespace dos::literals;

namespace {

TEST(DosNames, AliasesFollowTheByteOrderOfHostNames) {
    // Given out of order on purpose: numbering depends on the sorted host names only.
    std::vector<std::string> host = {"readme.txt", "Long File Name.text", "README.TXT", "long_file_other.txt",
                                     ".hidden", "Makefile", "a.b.c", "LONGFI~1.TXT", "caf\xc3\xa9.zip", "x\xff.txt"};
    auto dos = dos::DosNamesFor(host);
    std::map<std::string, std::string> got;
    for (size_t i = 0; i < host.size(); ++i) got[host[i]] = dos[i];
    EXPECT_EQ(got["README.TXT"], "README.TXT");          // the exact form keeps its name
    EXPECT_EQ(got["readme.txt"], "README~1.TXT");        // its case twin gets an alias
    EXPECT_EQ(got["LONGFI~1.TXT"], "LONGFI~1.TXT");      // a real name is never taken by an alias
    EXPECT_EQ(got["Long File Name.text"], "LONGFI~1.TEX");   // another extension: no clash
    EXPECT_EQ(got["long_file_other.txt"], "LONG_F~1.TXT");
    EXPECT_EQ(got[".hidden"], "HIDDEN~1");
    EXPECT_EQ(got["Makefile"], "MAKEFILE");
    EXPECT_EQ(got["a.b.c"], "AB~1.C");
    EXPECT_EQ(got["caf\xc3\xa9.zip"], std::string("CAF\x90.ZIP"));   // é has a capital in code page 437
    EXPECT_EQ(got["x\xff.txt"], "X_~1.TXT");             // bad UTF-8
}

TEST(DosNames, OverlongUtf8SpellsNoName) {
    // Decoded leniently, these would read as "NN" and "A.TXT".
    std::vector<std::string> host = {"\xc1\xae\xc1\xae", "A\xc0\xaeTXT"};
    EXPECT_EQ(dos::DosNamesFor(host), (std::vector<std::string>{"____~1", "A__TXT~1"}));
}

TEST(DosNames, ValidNames) {
    struct Case { const char* name; bool valid; };
    for (auto [name, valid] : {Case{"README.TXT", true}, Case{"A", true}, Case{"12345678.123", true},
                               Case{"123456789", false}, Case{"A.1234", false}, Case{"A.", false},
                               Case{".A", false}, Case{"A B", false}, Case{"A+B", false}, Case{"a.txt", false},
                               Case{"~$X{}.@#!", true}, Case{"A*.TXT", false}})
        EXPECT_EQ(dos::IsValidDosName(name), valid) << name;
}

TEST(DosNames, NewNamesAreCutAsDosCutsThem) {
    EXPECT_EQ(dos::NewDosName("longfilename.text"), "LONGFILE.TEX");
    EXPECT_EQ(dos::NewDosName("new.txt"), "NEW.TXT");
    EXPECT_EQ(dos::NewDosName("caf\x82"), "CAF\x90");
    EXPECT_EQ(dos::NewDosName("a*b"), "");
    EXPECT_EQ(dos::NewDosName(".."), "");
    EXPECT_EQ(dos::NewDosName("a b"), "");
}

TEST(DosNames, WildcardsFollowTheElevenByteForm) {
    struct Case { const char* pattern; const char* name; bool match; };
    for (auto [pattern, name, match] : {
             Case{"*.*", "README.TXT", true}, Case{"*.*", "MAKEFILE", true}, Case{"*.*", "..", true},
             Case{"*", "MAKEFILE", true}, Case{"*", "README.TXT", false}, Case{"*.ZIP", "GAME.ZIP", true},
             Case{"*.zip", "GAME.ZIP", true}, Case{"*.ZIP", "GAME.ZIQ", false}, Case{"G?ME.*", "GAME.ZIP", true},
             Case{"GAME?.ZIP", "GAME.ZIP", true}, Case{"GA*E.ZIP", "GAXY.ZIP", true},
             Case{"*.Z*", "A.ZOO", true}, Case{"*.ZIP", ".", false}, Case{"README.TXT", "README.TXT", true}})
        EXPECT_EQ(dos::FcbMatches(dos::FcbForm(pattern), dos::FcbForm(name)), match) << pattern << " " << name;
}

TEST(DosNames, TableFindsByDosNameThenByHostName) {
    dos::DirTable table({"Long File Name.text", "readme.txt"});
    ASSERT_NE(table.Find("longfi~1.tex"), nullptr);
    EXPECT_EQ(table.Find("longfi~1.tex")->host, "Long File Name.text");
    EXPECT_EQ(table.Find("Readme.TXT")->host, "readme.txt");
    EXPECT_EQ(table.Find("long file name.TEXT")->host, "Long File Name.text");
    EXPECT_EQ(table.Find("nothing"), nullptr);
}

TEST(DosNames, ANameCodePage437CannotSpellAnswersToItsAliasOnly) {
    dos::DirTable table({"notes\xe2\x82\xac.txt", "abc\xff"});   // a euro sign, a bad byte
    EXPECT_EQ(table.Find("NOTES"), nullptr);
    EXPECT_EQ(table.Find("ABC"), nullptr);
    ASSERT_NE(table.Find("NOTES_~1.TXT"), nullptr);
    EXPECT_EQ(table.Find("NOTES_~1.TXT")->host, "notes\xe2\x82\xac.txt");
    ASSERT_NE(table.Find("ABC_~1"), nullptr);
    EXPECT_EQ(table.Find("ABC_~1")->host, "abc\xff");
}

}  // namespace

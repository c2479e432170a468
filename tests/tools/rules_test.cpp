// The adapters' rules that need no archive: command lines, name patterns,
// member paths and the choice of members.
#include <gtest/gtest.h>

#include "command_line.h"
#include "names.h"
#include "selection.h"

using namespace dostools;

namespace {

// Takes the place of a look at the disk: one fixed path is a directory and the rest are not, so
// the parsing tests give the same result on every machine.
bool IsDirectoryForTests(const std::string& path) { return path == "/dest/existing"; }

// One command line and the request expected from it. When error is set, the other expected fields
// are not compared.
struct ExtractCase {
    Tool tool;
    std::vector<std::string> args;
    std::string archive, destination;
    std::vector<std::string> patterns;
    bool overwrite, keepPaths;
    bool error;
};

}  // namespace

TEST(CommandLine, ExtractLines) {
    // A name after the archive is the destination if it ends in a separator, which is then
    // removed, or if it is an existing directory; otherwise its last part becomes a pattern. So
    // "/t/DOOM/" gives "/t/DOOM", and "/c/KORVANE/FILE_ID.DIZ" gives the pattern FILE_ID.DIZ.
    // Paths are kept by -d for Pkunzip and by the command x, not e, for Arj.
    const ExtractCase cases[] = {
        // Decompression into a destination, as the browser asks.
        {Tool::Pkunzip, {"-e", "-d", "-o", "/cd/G/DOOM.ZIP", "/t/DOOM/"}, "/cd/G/DOOM.ZIP", "/t/DOOM", {}, true, true, false},
        {Tool::Arj, {"e", "-y", "/cd/A.ARJ", "/t/A/"}, "/cd/A.ARJ", "/t/A", {}, true, false, false},
        {Tool::Lha, {"e", "-m", "-c", "/cd/L.LZH", "/t/L\\"}, "/cd/L.LZH", "/t/L", {}, true, false, false},
        {Tool::Arj, {"x", "-y", "/cd/A.ARJ", "/t/"}, "/cd/A.ARJ", "/t", {}, true, true, false},
        // The analysis: description files into the working directory, names
        // that came through as host paths reduced to their last part.
        {Tool::Pkunzip, {"-e", "-d", "-o", "/cd/A.ZIP", "FILE_ID.DIZ", "DESC.SDI"}, "/cd/A.ZIP", "", {"FILE_ID.DIZ", "DESC.SDI"}, true, false, false},
        {Tool::Lha, {"e", "-m", "-c", "/cd/L.LZH", "/c/KORVANE/FILE_ID.DIZ"}, "/cd/L.LZH", "", {"FILE_ID.DIZ"}, true, false, false},
        // An existing directory is a destination without its separator.
        {Tool::Pkunzip, {"/cd/A.ZIP", "/dest/existing", "*.*"}, "/cd/A.ZIP", "/dest/existing", {"*.*"}, false, false, false},
        // Combined switches, switches after the names.
        {Tool::Pkunzip, {"-do", "/cd/A.ZIP"}, "/cd/A.ZIP", "", {}, true, true, false},
        {Tool::Arj, {"E", "/cd/A.ARJ", "/t/", "-Y"}, "/cd/A.ARJ", "/t", {}, true, false, false},
        {Tool::Lha, {"e", "/cd/L.LZH"}, "/cd/L.LZH", "", {}, false, false, false},
        // Lines the tools refuse.
        {Tool::Pkunzip, {"-e", "-t", "/cd/A.ZIP"}, "", "", {}, false, false, true},
        {Tool::Arj, {"a", "/cd/A.ARJ"}, "", "", {}, false, false, true},
        {Tool::Lha, {"e"}, "", "", {}, false, false, true},
        {Tool::Pkunzip, {"-e", "-o"}, "", "", {}, false, false, true},
        // A DOS path left as it was: its directory does not exist.
        {Tool::Pkunzip, {"-e", "/cd/A.ZIP", "C:\\NEW\\A\\"}, "", "", {}, false, false, true},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        ExtractRequest r;
        std::string error = ParseExtract(c.tool, c.args, IsDirectoryForTests, r);
        // ParseExtract reports through its text: an empty string means that the line was accepted.
        EXPECT_EQ(!error.empty(), c.error) << error;
        if (c.error) continue;
        EXPECT_EQ(r.archive, c.archive);
        EXPECT_EQ(r.destination, c.destination);
        EXPECT_EQ(r.patterns, c.patterns);
        EXPECT_EQ(r.overwrite, c.overwrite);
        EXPECT_EQ(r.keepPaths, c.keepPaths);
    }
}

TEST(CommandLine, CopyLines) {
    struct Case {
        std::vector<std::string> args;
        std::string source, destination;
        bool intoDirectory, overwrite, error;
    };
    // The destination counts as a directory when it ends in a separator, exists as one, is left
    // out, or when the source has a wildcard: "/t/ALL" is one for *.ZIP, while "/t/NEW.ZIP" is a
    // file name. A /-Y after /Y takes the overwriting back, and switches may follow the names.
    const Case cases[] = {
        {{"/Y", "/cd/G/DOOM.ZIP", "/t/DOOM/"}, "/cd/G/DOOM.ZIP", "/t/DOOM", true, true, false},
        {{"/cd/G/DOOM.ZIP", "/t/NEW.ZIP", "/y"}, "/cd/G/DOOM.ZIP", "/t/NEW.ZIP", false, true, false},
        {{"/cd/G/*.ZIP", "/t/ALL"}, "/cd/G/*.ZIP", "/t/ALL", true, false, false},
        {{"/cd/G/A.ZIP", "/dest/existing"}, "/cd/G/A.ZIP", "/dest/existing", true, false, false},
        {{"/Y", "/-Y", "/cd/A.ZIP"}, "/cd/A.ZIP", "", true, false, false},
        {{"/S", "/cd/A.ZIP", "/t/"}, "", "", false, false, true},
        {{"/Y"}, "", "", false, false, true},
        {{"/cd/A.ZIP", "/t/", "/u/"}, "", "", false, false, true},
        {{"/Y", "/cd/A.ZIP", "D:\\NEW\\A\\"}, "", "", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        CopyRequest r;
        std::string error = ParseCopy(c.args, IsDirectoryForTests, r);
        EXPECT_EQ(!error.empty(), c.error) << error;
        if (c.error) continue;
        EXPECT_EQ(r.source, c.source);
        EXPECT_EQ(r.destination, c.destination);
        EXPECT_EQ(r.destinationIsDirectory, c.intoDirectory);
        EXPECT_EQ(r.overwrite, c.overwrite);
    }
}

TEST(Names, Patterns) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Case is ignored and a question mark needs exactly one character, so DESC.?DI does not match
    // desc.di. As in DOS, the dot of "*.*" and "README.*" also matches a name without an
    // extension. The text after the last star must end the name, which is why "aXXbYY" fails
    // A*B*C.
    const Case cases[] = {
        {"FILE_ID.DIZ", "file_id.diz", true}, {"FILE_ID.DIZ", "FILE_ID.DIZX", false},
        {"*.*", "README", true},              {"*.*", "A.B.C", true},
        {"*.DIZ", "x.diz", true},             {"*.DIZ", "x.dizz", false},
        {"DESC.?DI", "desc.sdi", true},       {"DESC.?DI", "desc.di", false},
        {"*", "ANY.TXT", true},               {"A*B*C", "aXXbYYc", true},
        {"A*B*C", "aXXbYY", false},           {"README.*", "README", true},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    // Both separators count, as names arrive as host paths and as DOS paths.
    EXPECT_EQ(BaseName("/c/KORVANE/FILE_ID.DIZ"), "FILE_ID.DIZ");
    EXPECT_EQ(BaseName("DOCS\\README.TXT"), "README.TXT");
}

TEST(Names, ShownSafelyOnATerminal) {
    struct Case {
        std::string_view in, shown;
    };
    // CR, LF and tab pass, while other control characters become one question mark each, also when
    // UTF-8 writes them in two bytes. In broken UTF-8, a start that could have been completed
    // gives a single mark (E2 94), but bytes that cannot begin or continue a character give one
    // each, so ED A0 80 becomes three. The character after a broken start is kept, as in "?A".
    const Case cases[] = {
        {"PLAIN.TXT\r\n\t", "PLAIN.TXT\r\n\t"},
        {"A\x1b[2J\x7f", "A?[2J?"},
        {"A\xC2\x9B" "2JB.TXT", "A?2JB.TXT"},                    // CSI
        {"T\xC2\x9D" "0;PWNED\xC2\x9C.TXT", "T?0;PWNED?.TXT"},  // OSC ... ST
        {"\xC2\x80\xC2\x9F\xC2\xA0", "??\xC2\xA0"},               // the C1 range ends at U+009F
        {"caf\xC3\xA9 \xE2\x94\x80 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x94\x80 \xF0\x9F\x98\x80"},
        {"\x9B" "2J \x82t\x82", "?2J ?t?"},                      // bytes of code page 437 or 8-bit CSI
        {"\xC0\x9B \xE0\x82\x9B \xED\xA0\x80", "?? ??? ???"},   // overlong forms and surrogates
        {"\xE2\x94", "?"},                                        // cut at the end
        {"\xC2" "A", "?A"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownSafely(c.in), c.shown) << c.in;
}

TEST(Selection, MemberPaths) {
    // Dots are judged by whole path parts: "..X" is an ordinary name and "." is harmless, with
    // either separator.
    for (const char* safe : {"FILE_ID.DIZ", "DOCS/README.TXT", "A\\B\\C.TXT", "..X/Y", "A/./B", "CAF\xC3\x89.TXT"})
        EXPECT_TRUE(SafeMemberPath(safe)) << safe;
    // A ".." part is refused wherever it stands, even in "A/..", which would not leave the
    // directory. A drive letter is refused without a separator too, and a path ending in one names
    // no file.
    for (const char* unsafe : {"", "../EVIL", "A/../../EVIL", "A\\..\\EVIL", "/etc/passwd", "\\ROOT.TXT",
                               "C:/DRV.TXT", "C:EVIL", "DOCS/", "A/..", "BAD\x01NAME", "A\xC2\x9B" "2JB.TXT"})
        EXPECT_FALSE(SafeMemberPath(unsafe)) << unsafe;
}

TEST(Selection, TakesMatchingPlainFilesWithinLimits) {
    // The values after the path are: directory, plain file, encrypted and size in bytes.
    std::vector<Member> members = {
        {"DOCS", true, true, false, 0},
        {"DOCS/file_id.diz", false, true, false, 10},
        {"FILE_ID.DIZ", false, false, false, 11},        // a link
        {"SECRET/FILE_ID.DIZ", false, true, true, 10},   // encrypted
        {"../FILE_ID.DIZ", false, true, false, 10},
        {"BIG/FILE_ID.DIZ", false, true, false, 2000},
        {"L", false, true, false, 5},                    // a file where L/ is a directory
        {"L/FILE_ID.DIZ", false, true, false, 5},
        {"GAME.EXE", false, true, false, 500},
        {"GAME.EXE", false, true, false, 500},           // listed twice
    };
    // In order: the largest size of one member, the bytes of the whole run and the number of
    // members. The 2000 bytes of BIG/FILE_ID.DIZ exceed the first.
    Limits limits{1000, 10000, 100};
    Selection s = Select(members, {"FILE_ID.DIZ", "DESC.SDI"}, limits);
    // Patterns are compared with the last part of the path, ignoring case, so members in
    // subdirectories are found and keep their full path.
    EXPECT_EQ(s.paths, (std::vector<std::string>{"DOCS/file_id.diz", "L/FILE_ID.DIZ"}));
    std::vector<std::string> refused;
    for (const auto& r : s.refused) refused.push_back(r.path);
    // Only members that match a pattern are reported as refused, in the archive's order; DOCS, L
    // and GAME.EXE do not match and are passed over without a word.
    EXPECT_EQ(refused, (std::vector<std::string>{"FILE_ID.DIZ", "SECRET/FILE_ID.DIZ", "../FILE_ID.DIZ",
                                                 "BIG/FILE_ID.DIZ"}));
    // A pattern is unmatched when no member has that name; FILE_ID.DIZ is not listed here although
    // several of its matches were refused.
    EXPECT_EQ(s.unmatched, std::vector<std::string>{"DESC.SDI"});

    // Without patterns every plain file is taken, "L" refused as a parent.
    s = Select(members, {}, limits);
    // GAME.EXE is listed twice but taken once, so no path is extracted over itself. L loses to
    // L/FILE_ID.DIZ although it comes first in the archive, since one path cannot be both file and
    // directory.
    EXPECT_EQ(s.paths, (std::vector<std::string>{"DOCS/file_id.diz", "L/FILE_ID.DIZ", "GAME.EXE"}));
}

TEST(Selection, RunLimitsStopTheRest) {
    std::vector<Member> members;
    // 40 bytes each, below the limit of 100 for one member, so only the limits of the run can stop
    // the selection.
    for (int i = 0; i < 5; ++i) members.push_back({"F" + std::to_string(i), false, true, false, 40});
    // Two members make 80 bytes; a third would make 120 and pass the total of 100.
    EXPECT_EQ(Select(members, {}, Limits{100, 100, 10}).paths.size(), 2u);   // bytes
    EXPECT_EQ(Select(members, {}, Limits{100, 1000, 3}).paths.size(), 3u);   // count
    // Members beyond the count are reported, not lost: 3 taken and 2 refused make the 5.
    EXPECT_EQ(Select(members, {}, Limits{100, 1000, 3}).refused.size(), 2u);
}

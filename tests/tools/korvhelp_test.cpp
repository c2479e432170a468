// The help compiler: the sources it refuses, each named by topic and line,
// and the shipped KORVANE.HLP read back as the viewer reads it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/drives.h"
#include "dos/files.h"
#include "help_source.h"
#include "support/temp_dir.h"
#include "tui/help_file.h"

namespace {

namespace fs = std::filesystem;
using tui::help_file::Topic;

// Ends each copy with a newline, the last one included, so count is the exact number of text
// lines; a count of 0 gives an empty string.
std::string Lines(int count, const std::string& text) {
    std::string s;
    for (int i = 0; i < count; ++i) s += text + "\n";
    return s;
}

TEST(KorvhelpSource, WidthLineTextAndCodePage) {
    Topic topic;
    std::string error;
    // The first line only sets the width and is not part of the text. The blank line between the
    // two texts survives as an empty string, since only those after "fin" are at the end.
    ASSERT_TRUE(korvhelp::CompileSource(2, "02.txt", "largeur 20\r\nRépertoire ▲ ■  \r\n\r\nfin\n\n  \n", topic, error))
        << error;
    EXPECT_EQ(topic, (Topic{20, {"R\x82pertoire \x1E \xFE", "", "fin"}}))
        << "CR LF read, trailing blanks and the blank lines at the end dropped";
    // The number that opens the file name is the topic, and 0 means no topic: 17 and 00 are turned
    // down just like a name without a number.
    EXPECT_EQ(korvhelp::TopicOfFileName("02-fureteur.txt"), 2);
    EXPECT_EQ(korvhelp::TopicOfFileName("16.txt"), 16);
    for (const char* name : {"17-x.txt", "00-x.txt", "lisez-moi.txt"}) EXPECT_EQ(korvhelp::TopicOfFileName(name), 0) << name;
}

TEST(KorvhelpSource, FaultsNameTheTopicAndTheLine) {
    const struct {
        const char* what;
        std::string source;
        const char* error;
    } cases[] = {
        {"no width", "texte\n", "help topic 4 (04.txt): the first line must give the window's width"},
        {"width 0", "largeur 0\nx\n", "help topic 4 (04.txt): the width must be a number from 1 to 76"},
        {"width 77", "largeur 77\nx\n", "help topic 4 (04.txt): the width must be a number from 1 to 76"},
        {"no text", "largeur 10\n\n", "help topic 4 (04.txt): no text"},
        {"a line too wide", "largeur 10\ncourte\nbien trop longue\n",
         "help topic 4, line 2 (04.txt:3): 16 characters, wider than the window's 10"},
        {"accents count once", "largeur 5\néàèùç\néàèùçé\n",
         "help topic 4, line 2 (04.txt:3): 6 characters, wider than the window's 5"},
        {"a tab", "largeur 10\nun\tdeux\n", "help topic 4, line 1 (04.txt:2): a tab: indent with blanks"},
        {"no byte for it", "largeur 10\nmanœuvre\n",
         "help topic 4, line 1 (04.txt:2): a character that code page 437 does not have"},
        {"broken UTF-8", "largeur 10\nab\xC3\n", "help topic 4, line 1 (04.txt:2): a character that code page 437"},
        {"283 lines", "largeur 10\n" + Lines(283, "ligne"),
         "help topic 4, line 283 (04.txt:284): 283 lines, the viewer holds at most 282"},
    };
    for (const auto& c : cases) {
        Topic topic;
        std::string error;
        EXPECT_FALSE(korvhelp::CompileSource(4, "04.txt", c.source, topic, error)) << c.what;
        // Only the start of the message is compared, so a case may give a shortened text, as the
        // broken UTF-8 one does; an error shorter than the expected text still fails.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.what;
    }
    Topic topic;
    std::string error;
    // 282 lines still pass; with the 283-line case above, both sides of the limit are held.
    EXPECT_TRUE(korvhelp::CompileSource(4, "04.txt", "largeur 10\n" + Lines(282, "ligne"), topic, error)) << error;
}

std::string RunCompiler(const fs::path& out, const std::vector<fs::path>& sources, int& status) {
    std::string command = KORVHELP " '" + out.string() + "'";
    for (const auto& s : sources) command += " '" + s.string() + "'";
    // popen reads standard output alone; without this, messages on standard error would be missing
    // from the returned text.
    command += " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    for (char buffer[256]; pipe && fgets(buffer, sizeof buffer, pipe);) output += buffer;
    // pclose gives a wait status, not the plain exit code, so compare it with 0 only. A pipe that
    // did not open counts as a failure, -1.
    status = pipe ? pclose(pipe) : -1;
    return output;
}

TEST(KorvhelpProgram, AFaultStopsTheBuildAndLeavesNoFile) {
    const fs::path dir = testing_support::MakeTempDir("korv-help");
    std::ofstream(dir / "01-menu.txt") << "largeur 12\nLe menu\n";
    // The last line has 20 characters against a width of 12. The temporary stream closes the file
    // at the end of the statement, before the compiler opens it.
    std::ofstream(dir / "02-liste.txt") << "largeur 12\nune\ndeux\nune ligne trop large\n";
    int status = 0;
    const std::string said = RunCompiler(dir / "KORVANE.HLP", {dir / "01-menu.txt", dir / "02-liste.txt"}, status);
    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("help topic 2, line 3"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(dir / "KORVANE.HLP"));

    RunCompiler(dir / "KORVANE.HLP", {dir / "01-menu.txt", dir / "01-menu.txt"}, status);
    EXPECT_NE(status, 0) << "two sources for one topic";
    // The same output path and first source now succeed, so the failures above came from the
    // sources, and a single topic is enough for a file.
    RunCompiler(dir / "KORVANE.HLP", {dir / "01-menu.txt"}, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists(dir / "KORVANE.HLP"));
    fs::remove_all(dir);
}

// Where each screen opens its help window: the shipped topics must fit
// there, as the viewer shows nothing that would leave the screen.
TEST(KorvhelpShipped, EveryScreenTopicFitsItsWindow) {
    dos::DriveConfig c;
    c.letter = 'C';
    c.root = KORVANE_HLP_DIR;
    dos::SetDriveMap({c});
    dos::File file;
    ASSERT_EQ(file.Open("C:\\KORVANE.HLP", dos::OpenMode::Read), dos::kOk);
    // 15 characters of text, CR, LF and the 0x1A that marks the end of a text file for DOS make 18
    // bytes.
    std::string signature(18, '\0');
    size_t got = 0;
    ASSERT_EQ(file.Read({reinterpret_cast<uint8_t*>(signature.data()), signature.size()}, got), dos::kOk);
    EXPECT_EQ(signature, "KORVANE AIDE V1\r\n\x1A");
    const struct {
        int topic, col, row, rows;
    } screens[] = {{1, 2, 2, 19},  {2, 20, 2, 19}, {3, 2, 2, 19},  {4, 20, 2, 19}, {5, 20, 2, 19},
                   {6, 20, 2, 19}, {7, 3, 2, 19},  {8, 3, 2, 19},  {9, 3, 2, 19},  {10, 3, 2, 19}, {11, 3, 2, 17},
                   {12, 3, 2, 19}, {13, 20, 2, 19}, {14, 3, 2, 19}, {15, 3, 2, 19}, {16, 2, 2, 19}};
    for (const auto& s : screens) {
        const auto topic = tui::help_file::ReadTopic(file, s.topic);
        ASSERT_TRUE(topic) << "topic " << s.topic;
        // The compiler accepts widths up to 76, but a window at column 2 has room for 75 (2 + 75 +
        // 3 = 80) and one at column 20 for 57, so a source that compiles can still fail here.
        EXPECT_LE(s.col + static_cast<int>(topic->width) + 3, 80) << "topic " << s.topic;
        EXPECT_GT(topic->lines.size(), 10u) << "topic " << s.topic << " is written for real";
    }
}

}  // namespace

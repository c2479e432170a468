/*
 * Checks the text form of the settings without touching a disk. FormatSettings turns a record into
 * 43 lines ended by CR LF, and ParseSettings reads such text over a record of defaults that
 * supplies whatever the text leaves out. Lines and Join take the text apart and put it back
 * together, so a test can replace, cut or add single lines. Changed supplies a record far from the
 * defaults, in which a line that was skipped or shifted shows up.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using settings::Settings;

// Splits at CR LF and fails the test when text is left after the last one: "a\r\nb" yields just
// "a", and start stops at 3 while the size is 4.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line, the last one too, ends with CR LF";
    return out;
}

// The reverse of Lines: the end is put after every line, the last included. Another end can be
// given to build files with LF alone.
std::string Join(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
    std::string out;
    for (const auto& l : lines) out += l + std::string(end);
    return out;
}

Settings Changed() {
    // Based on drive D: while the tests parse over the defaults of C:, so the destination
    // directory differs as well.
    Settings s = settings::Defaults('D');
    s.backupDate = "12/03/95";
    s.backupDrive = "B";
    s.importMask = "*.ZIP";
    s.copierPath = "C:\\DOS\\XCOPY.EXE";
    // Empty values stand between filled ones: a reader that passed over blank lines would move all
    // later values up by one.
    s.copierParams = "";
    s.decompressorPath = {"C:\\ARJ\\ARJ.EXE", "", "Z:\\PK.EXE"};
    s.decompressorParams = {"x", "e  -m ", "-o"};
    s.decompressorExt = {".ARC", ".LHA", ".ZIP"};
    s.destinationParams = "/S";
    s.descriptionFileNames = "FILE_ID.DIZ";
    s.nameSearchText = "DOOM*.ZIP";
    s.textSearchText = "  leading and trailing  ";
    s.searchFromStart = false;
    s.searchPause = true;
    s.changeDirOnExit = true;
    s.confirmQuit = false;
    s.autoTranslation = true;
    // The largest value the 16-bit field can hold; importMarginRow below does the same for 255.
    s.scrollDelay = 65535;
    s.beepTone = 880;
    s.importMarginColumn = 0;
    s.importMarginRow = 255;
    s.optionsLine = 9;
    s.printerBoldOn = "27 71";
    return s;
}

TEST(SettingsFile, DefaultsFollowTheCurrentDrive) {
    Settings s = settings::Defaults('D');
    EXPECT_EQ(s.destinationDir, "D:\\TEMP");
    EXPECT_EQ(s.decompressorPath[0], "ARJ.EXE");
    EXPECT_EQ(s.decompressorPath[1], "LHA.EXE");
    EXPECT_EQ(s.decompressorPath[2], "PKUNZIP.EXE");
}

TEST(SettingsFile, WrittenLayout) {
    std::vector<std::string> lines = Lines(settings::FormatSettings(settings::Defaults('C')));
    ASSERT_EQ(lines.size(), 43u);
    // Line numbers count from 1 as in the file, hence the minus one when the vector is read.
    struct Case { int line; std::string_view text; } cases[] = {
        {1, "V 1.4"}, {2, "00/00/00"}, {3, "A"}, {4, "*.*"}, {5, "XCOPY.EXE"}, {6, "/Y"},
        {7, "ARJ.EXE"}, {8, "e -y"}, {9, ".ARJ"}, {10, "LHA.EXE"}, {11, "e -m -c"}, {12, ".LZH"},
        {13, "PKUNZIP.EXE"}, {14, "-e -d -o"}, {15, ".ZIP"}, {16, "C:\\TEMP"}, {17, ""},
        {18, "FILE_ID.DIZ DESC.SDI"}, {19, ""}, {20, ""}, {21, "FALSE"}, {22, "TRUE"}, {23, "TRUE"},
        {24, "FALSE"}, {25, "TRUE"}, {26, "TRUE"}, {27, "FALSE"}, {28, "FALSE"}, {29, "TRUE"},
        {30, "TRUE"}, {31, "FALSE"}, {32, "TRUE"}, {33, "TRUE"}, {34, "FALSE"}, {35, "0"},
        {36, "1500"}, {37, "80"}, {38, "1"}, {39, "1"}, {40, "15"}, {41, "18"}, {42, "27 69"},
        {43, "27 70"},
    };
    for (const auto& c : cases) EXPECT_EQ(lines[c.line - 1], c.text) << "line " << c.line;
}

TEST(SettingsFile, RoundTripKeepsEveryValue) {
    Settings s = Changed();
    EXPECT_EQ(settings::ParseSettings(settings::FormatSettings(s), settings::Defaults('C')), s);
}

TEST(SettingsFile, VersionLineMustMatchExactly) {
    // The lines come from the changed record, so a single value taken from a refused file would
    // break the equality with the defaults.
    std::vector<std::string> lines = Lines(settings::FormatSettings(Changed()));
    Settings defaults = settings::Defaults('C');
    for (std::string_view version : {"v 1.4", "V 1.5", "V 1.4 ", " V 1.4", "V1.4", ""}) {
        lines[0] = version;
        EXPECT_EQ(settings::ParseSettings(Join(lines), defaults), defaults) << '"' << version << '"';
    }
    // Text without any line counts as a wrong version too and yields the defaults.
    EXPECT_EQ(settings::ParseSettings("", defaults), defaults);
}

TEST(SettingsFile, LineRules) {
    Settings defaults = settings::Defaults('C');
    std::vector<std::string> base = Lines(settings::FormatSettings(defaults));
    struct Case {
        int line;
        // Text keeps its blanks and is cut to the length of its field: 255 characters for the
        // copier path, 12 for the name searched, 128 for the text searched.
        std::string text;
        // Numbers may have leading blanks. For the tone, 65536, "12x", "-3" and an empty line do
        // not fit and leave 1500. The margin column is narrowed to 8 bits instead: 300 - 256 = 44,
        // and not its default of 80.
        std::function<bool(const Settings&)> check;
    } cases[] = {
        {22, "true", [](const Settings& s) { return !s.searchFromStart; }},
        {22, "True", [](const Settings& s) { return !s.searchFromStart; }},
        {22, "", [](const Settings& s) { return !s.searchFromStart; }},
        {22, "TRUE ", [](const Settings& s) { return !s.searchFromStart; }},
        {24, "TRUE", [](const Settings& s) { return s.searchPause; }},
        {21, "TRUE", [](const Settings& s) { return s == settings::Defaults('C'); }},
        {5, "  XCOPY.EXE  ", [](const Settings& s) { return s.copierPath == "  XCOPY.EXE  "; }},
        {5, std::string(300, 'x'), [](const Settings& s) { return s.copierPath == std::string(255, 'x'); }},
        {19, std::string(20, 'N'), [](const Settings& s) { return s.nameSearchText == std::string(12, 'N'); }},
        {20, std::string(200, 'T'), [](const Settings& s) { return s.textSearchText == std::string(128, 'T'); }},
        {36, "  440", [](const Settings& s) { return s.beepTone == 440; }},
        {36, "65535", [](const Settings& s) { return s.beepTone == 65535; }},
        {36, "65536", [](const Settings& s) { return s.beepTone == 1500; }},
        {36, "12x", [](const Settings& s) { return s.beepTone == 1500; }},
        {36, "", [](const Settings& s) { return s.beepTone == 1500; }},
        {36, "-3", [](const Settings& s) { return s.beepTone == 1500; }},
        {37, "300", [](const Settings& s) { return s.importMarginColumn == 44; }},
        {38, "0", [](const Settings& s) { return s.importMarginRow == 0; }},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that one replaced line does not carry over into the next.
        std::vector<std::string> lines = base;
        lines[c.line - 1] = c.text;
        EXPECT_TRUE(c.check(settings::ParseSettings(Join(lines), defaults))) << "line " << c.line << ": " << c.text;
    }
}

TEST(SettingsFile, ShortAndOddFilesDoNotFail) {
    std::vector<std::string> lines = Lines(settings::FormatSettings(Changed()));
    Settings defaults = settings::Defaults('C');

    // Cut after line 16: lines 2..16 read, the rest keeps the defaults.
    std::vector<std::string> cut(lines.begin(), lines.begin() + 16);
    Settings s = settings::ParseSettings(Join(cut), defaults);
    EXPECT_EQ(s.copierPath, "C:\\DOS\\XCOPY.EXE");
    EXPECT_EQ(s.destinationDir, "D:\\TEMP");
    EXPECT_EQ(s.destinationParams, defaults.destinationParams);
    EXPECT_EQ(s.beepTone, defaults.beepTone);

    // LF alone ends lines as well; a last line without its end still counts.
    std::string lf = Join(lines, "\n");
    EXPECT_EQ(settings::ParseSettings(lf, defaults), Changed());
    lf.pop_back();
    EXPECT_EQ(settings::ParseSettings(lf, defaults), Changed());

    // Ctrl-Z ends the file as the text reader sees it.
    EXPECT_EQ(settings::ParseSettings(Join(lines) + "\x1A" + "V 1.4\r\ngarbage", defaults), Changed());

    // Lines past 43 are ignored.
    lines.push_back("EXTRA");
    EXPECT_EQ(settings::ParseSettings(Join(lines), defaults), Changed());
}

// Creation deletes the description files by these names in the program
// directory: a name reaching elsewhere is dropped as the file is read.
TEST(SettingsFile, DescriptionFileNamesReachingOutsideAreDropped) {
    Settings hostile = settings::Defaults('C');
    hostile.descriptionFileNames = "FILE_ID.DIZ ..\\AUTOEXEC.BAT ..\\DOS\\XCOPY.EXE C:CONFIG.SYS *.DIZ .. desc.sdi";
    Settings read = settings::ParseSettings(settings::FormatSettings(hostile), settings::Defaults('C'));
    // Names with a backslash, a drive letter or a wildcard go, and so does the bare "..". The two
    // that remain keep their case and order and are joined by one blank.
    EXPECT_EQ(read.descriptionFileNames, "FILE_ID.DIZ desc.sdi");

    Settings plain = settings::Defaults('C');
    // With no name to drop the text comes back unchanged, extra blanks included.
    plain.descriptionFileNames = "  FILE_ID.DIZ   DESC.SDI ";
    EXPECT_EQ(settings::ParseSettings(settings::FormatSettings(plain), settings::Defaults('C')).descriptionFileNames,
              plain.descriptionFileNames);
}

}  // namespace

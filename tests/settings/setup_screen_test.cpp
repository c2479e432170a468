/*
 * Tests the setup screen, the rules for the text typed into its fields, and the search for tools
 * across a drive. Screen tests queue keys and clicks, run SetupScreen and then look at the current
 * settings, at Modified, or at the rows still on the screen. The search is also tested apart from
 * the screen: WalkDrive hands each file to a callback and asks a second one whether to stop, and
 * MatchTools decides whether a file is one of the configured tools.
 */
#include "settings/setup_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dos/codepage.h"
#include "settings_screen_fixture.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/input.h"

using namespace dos::literals;

namespace {

using testing_support::FindOnRow;
using testing_support::RowText;
using testing_support::TempDrives;
namespace key = tui::key;

TEST(SetupFields, KindsTreatTheTypedText) {
    using settings::FieldKind;
    struct Case {
        FieldKind kind;
        std::string_view typed, stored;
    };
    // An extension gets a dot if it has none, goes to upper case and keeps three letters: "zipx"
    // becomes ".ZIP". Paths and names go to upper case too, while parameters stay as typed.
    const Case cases[] = {
        {FieldKind::Extension, "arj", ".ARJ"},   {FieldKind::Extension, "zipx", ".ZIP"},
        {FieldKind::Extension, ".lzh", ".LZH"},  {FieldKind::Parameters, "e -y", "e -y"},
        {FieldKind::Path, "c:\\temp", "C:\\TEMP"}, {FieldKind::Names, "file_id.diz", "FILE_ID.DIZ"},
    };
    for (const Case& c : cases) EXPECT_EQ(settings::ApplyFieldKind(c.kind, c.typed), c.stored) << c.typed;
}

class SetupScreen : public settings_fixture::SettingsScreen {
protected:
    void Run() { SettingsScreen::Run(settings::SetupScreen); }
};

TEST_F(SetupScreen, EditsFieldsByKeyAndClick) {
    script.Extended(key::AltX).Keys("arj").Key(key::Enter);   // slot 1 extension
    // Held while the screen asks each of its fourteen fields and buttons.
    script.Press(40, 11, 1, 40).Release().Keys("e -y").Key(key::Enter);   // slot 2 parameters
    script.Extended(key::AltQ);
    Run();
    // Slot 1 holds .ARJ by default already; the value that differs from the defaults is slot 2's,
    // where "e -m -c" becomes "e -y".
    EXPECT_EQ(s.decompressorExt[0], ".ARJ");
    EXPECT_EQ(s.decompressorParams[1], "e -y");
    EXPECT_TRUE(settings::Modified());
}

TEST_F(SetupScreen, EscInAnEditorKeepsTheValue) {
    // The first Esc closes the editor, the second leaves the screen.
    script.Extended(key::AltE).Keys("x").Key(key::Esc).Key(key::Esc);
    Run();
    EXPECT_EQ(s.destinationDir, "C:\\TEMP");
    EXPECT_FALSE(settings::Modified());   // nothing for the exit to write
}

TEST_F(SetupScreen, DescriptionFileNamesOutsideTheProgramDirectoryAreRefused) {
    for (std::string_view typed : {"FILE_ID.DIZ ..\\AUTOEXEC.BAT", "C:X.DIZ", "DOS\\XCOPY.EXE", "*.DIZ"}) {
        script.Extended(key::AltF).Keys(typed).Key(key::Enter);
    }
    script.Extended(key::AltF).Keys("readme.1st desc.sdi").Key(key::Enter);
    script.Extended(key::AltQ);
    size_t beepsBefore = script.beeps.size();
    Run();
    // One beep for each refused entry; the fifth, which is accepted, adds none.
    EXPECT_EQ(script.beeps.size() - beepsBefore, 4u);
    EXPECT_EQ(s.descriptionFileNames, "README.1ST DESC.SDI");
}

TEST_F(SetupScreen, ALongPathIsKeptWholeAndShownCut) {
    const std::string path = "C:\\UN\\CHEMIN\\BIEN\\TROP\\LONG\\POUR\\LE\\CHAMP.EXE";
    script.Extended(key::AltC).Keys(path).Key(key::Enter).Idle(40);
    // Qualified, because the bare name means the test class here.
    EXPECT_THROW(settings::SetupScreen(hooks), dos::ScriptEnded);   // still open: look at it
    EXPECT_EQ(s.copierPath, path);
    // The path has 45 characters and the field spans columns 6 to 35, so the first 30 show and
    // column 36 stays blank.
    EXPECT_EQ(RowText(5, 6, 35), path.substr(0, 30));
    EXPECT_EQ(RowText(5, 36, 36), " ");
    EXPECT_GT(FindOnRow(4, std::string("Répertoire du Copieur"_cp)), 0);
}

TEST_F(SetupScreen, SearchKeepsTheLastMatchOfTheWalk) {
    // The walk meets C:\DOS, then C:\KORVANE, then C:\UTIL.
    for (const char* tool : {"DOS/XCOPY.EXE", "DOS/ARJ.EXE", "UTIL/XCOPY.EXE"}) drives.MakeFile('C', tool, "tool");
    script.Extended(key::AltH).Idle(200).Key('x').Key(key::Esc);   // the walk first, then its last prompt
    Run();
    // XCOPY.EXE lies in all three directories, so the one in C:\UTIL wins. ARJ.EXE is missing
    // there and ends on C:\KORVANE.
    EXPECT_EQ(s.copierPath, "C:\\UTIL\\XCOPY.EXE");
    EXPECT_EQ(s.decompressorPath[0], "C:\\KORVANE\\ARJ.EXE");
    EXPECT_EQ(s.decompressorPath[2], "C:\\KORVANE\\PKUNZIP.EXE");
    EXPECT_TRUE(settings::Modified());
}

TEST(SearchTools, EscStopsTheWalkAndLinkLoopsEnd) {
    TempDrives drives{"C"};
    drives.MakeFile('C', "A/ARJ.EXE");
    drives.MakeFile('C', "B/LHA.EXE");
    std::filesystem::create_directory_symlink(drives.Host('C', "A"), drives.Host('C', "A/LOOP"));
    int files = 0;
    // A stop callback that stays false lets the walk run to its own end, so returning at all is
    // part of the test.
    settings::WalkDrive("C:", [&](std::string_view, std::string_view) { ++files; }, [] { return false; });
    EXPECT_GE(files, 2);   // the loop is walked down to the longest path, then left
    int seen = 0;
    // The stop callback turns true after the first file; it has to be asked before the second is
    // reported, or the count would be 2.
    settings::WalkDrive("C:", [&](std::string_view, std::string_view) { ++seen; }, [&] { return seen == 1; });
    EXPECT_EQ(seen, 1);
}

TEST(SearchTools, TheWalkStaysOnTheDrive) {
    TempDrives drives{"C"};
    drives.MakeFile('C', "A/ARJ.EXE");
    // One link leads out of the drive to the host's root, the other back to the drive's own root.
    // Entering SELF would add C:\SELF\A\ARJ.EXE to the list.
    std::filesystem::create_directory_symlink("/", drives.Host('C', "ROOTLINK"));
    std::filesystem::create_directory_symlink(".", drives.Host('C', "SELF"));
    std::vector<std::string> paths;
    settings::WalkDrive("C:", [&](std::string_view path, std::string_view) { paths.emplace_back(path); }, [] { return false; });
    EXPECT_EQ(paths, std::vector<std::string>{"C:\\A\\ARJ.EXE"});
}

TEST(SearchTools, MatchesTheConfiguredNameOnly) {
    settings::Settings s = settings::Defaults('C');
    s.decompressorPath[2] = "C:\\OLD\\PKUNZIP.EXE";
    // The bare file name is compared, so the old directory does not matter, and a match replaces
    // the whole path. UNZIP.EXE below gives 0 although PKUNZIP.EXE ends with it.
    EXPECT_EQ(settings::MatchTools(s, "D:\\X\\PKUNZIP.EXE", "PKUNZIP.EXE"), 8u);
    EXPECT_EQ(s.decompressorPath[2], "D:\\X\\PKUNZIP.EXE");
    EXPECT_EQ(settings::MatchTools(s, "D:\\X\\UNZIP.EXE", "UNZIP.EXE"), 0u);
}

}  // namespace

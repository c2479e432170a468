#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "creation/create_disk.h"
#include "creation/start_creation.h"
#include "creation/tree_window.h"
#include "dos/codepage.h"
#include "dos/script.h"
#include "dos/video.h"
#include "settings/settings.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/window.h"

using namespace dos::literals;
using testing_support::Attr;
using testing_support::Char;
using testing_support::FindOnRow;
using testing_support::RowText;
using tui::Palette;
using tui::Role;
namespace key = tui::key;

namespace {

class CreationScreens : public ::testing::Test {
protected:
    void SetUp() override {
        script = &testing_support::FreshScreen();
        settings::Current() = settings::Settings{};
    }
    void TearDown() override { tui::ResetToolkit(); }

    // A new script for a second run in the same test.
    void Restart() { script = &testing_support::FreshScreen(); }
    // The keys and clicks that follow wait until the tree has been read: the
    // reading takes every key that comes meanwhile, and polls the mouse for
    // every line it draws.
    dos::ScriptMachine& AfterReading() { return script->Idle(2000); }

    // The tree window of D: until it returns, or until the script runs out
    // (the screen then shows what the window showed).
    void ShowTree(bool toTheEnd = true) {
        drivePath = "D:";
        auto run = [&] {
            creation::ShowTreeWindow(drivePath, "C:\\KORVANE", kind, [&](const creation::NewDisk& d) { created = d; });
        };
        if (toTheEnd) run();
        else EXPECT_THROW(run(), dos::ScriptEnded);
    }
    // Nested single-letter directories: D:\A\A\... `depth` deep.
    void Nested(int depth) {
        std::string path;
        for (int i = 0; i < depth; ++i) path += "A/";
        drives.MakeDir('D', path);
    }
    static std::string NestedPath(int depth) {
        std::string path = "D:";
        for (int i = 0; i < depth; ++i) path += "\\A";
        return path;
    }

    testing_support::TempDrives drives{"CD", {"", "CDROM_01"}};
    dos::ScriptMachine* script = nullptr;
    std::string drivePath;
    std::optional<creation::NewDisk> created;
    creation::AnalysisKind kind = creation::AnalysisKind::Import;   // what the main menu keeps
};

TEST_F(CreationScreens, TreeColoursLabelAndCursor) {
    drives.MakeFile('D', "ARCH/a.zip");
    drives.MakeDir('D', "ARCH/SUB");
    drives.MakeFile('D', "PLAIN/readme.txt");
    drives.MakeFile('D', "PLAIN/INNER/b.arj");
    ShowTree(false);

    EXPECT_EQ(Char(59, 2), 0xDA);
    EXPECT_EQ(RowText(3, 60, 71), "    CDROM_01");
    EXPECT_EQ(Char(55, 3), 0x1E);
    EXPECT_EQ(Char(55, 20), 0x1F);
    EXPECT_EQ(RowText(3, 4, 8), " D:  ");
    EXPECT_EQ(RowText(4, 4, 12), " \xC3\xC4" "ARCH  ");
    EXPECT_EQ(RowText(5, 4, 12), " \xB3 \xC0\xC4SUB ");
    EXPECT_EQ(RowText(6, 4, 12), " \xC0\xC4PLAIN ");
    EXPECT_EQ(RowText(7, 4, 13), "   \xC0\xC4INNER");
    EXPECT_EQ(Attr(7, 4), Palette(Role::TreeChosen32));   // ARCH holds an archive
    EXPECT_EQ(Attr(5, 4), Palette(Role::TreeLine31));
    EXPECT_EQ(Attr(7, 6), Palette(Role::TreeLine31));   // PLAIN holds only other files, whatever lies below
    EXPECT_EQ(Attr(7, 7), Palette(Role::TreeCursorBranches35));   // INNER, the last line read, is the cursor line
    EXPECT_EQ(Attr(9, 7), Palette(Role::TreeChosenCursor34));
    EXPECT_EQ(RowText(22, 4, 17), "D:\\PLAIN\\INNER");
    EXPECT_EQ(FindOnRow(24, std::string("Sélectionnez le répertoire des fichiers compactés"_cp)), 16);
    for (auto [row, caption] : {std::pair{14, "Voir"}, {16, "Ok"}, {18, "Aide"}, {20, "Quitte"}})
        EXPECT_GT(FindOnRow(row, caption), 63) << caption;
}

TEST_F(CreationScreens, RootAloneAndDeepLinesCut) {
    ShowTree(false);
    EXPECT_EQ(RowText(3, 4, 8), " D:  ");
    EXPECT_EQ(Attr(5, 3), Palette(Role::TreeCursor33));   // the root is the cursor line
    EXPECT_EQ(RowText(4, 4, 54), std::string(51, ' '));

    Restart();
    Nested(25);
    ShowTree(false);
    // The deepest line, " " + 24 levels of two blanks + "└─[A]", cut after its 50th character.
    EXPECT_EQ(Char(53, 20), 0xC0);
    EXPECT_EQ(Char(54, 20), ' ');
    EXPECT_EQ(Char(55, 20), 0x1F);
    EXPECT_EQ(RowText(22, 4, 54), NestedPath(25).substr(0, 51));
}

TEST_F(CreationScreens, TheWheelMovesTheTreeThreeLinesAStep) {
    for (auto d : {"A1", "A2", "A3", "A4", "A5", "A6"}) drives.MakeDir('D', d);
    AfterReading().Wheel(20, 6, -1).Wheel(70, 10, -1);   // the second over the frame beside the tree
    ShowTree(false);
    EXPECT_EQ(RowText(22, 4, 8), "D:\\A3");   // from A6, the last line read
}

TEST_F(CreationScreens, StoppingTheReading) {
    for (int i = 0; i < 40; ++i) drives.MakeDir('D', "D" + std::to_string(100 + i));
    script->Key(27).Keys("\r");   // Esc while reading, then the prompt confirmed
    ShowTree(false);
    EXPECT_EQ(RowText(3, 4, 8), " D:  ");
    EXPECT_EQ(Char(55, 3), 0x1E);   // the arrows written again over the prompt's traces
    EXPECT_LT(FindOnRow(20, "D139"), 1);

    Restart();
    script->Key(27).Key(27);   // the prompt answered with Esc: the reading goes on
    ShowTree(false);
    EXPECT_GT(FindOnRow(20, "\xC0\xC4" "D139"), 0);
    EXPECT_EQ(RowText(22, 4, 10), "D:\\D139");
}

TEST_F(CreationScreens, ViewShowsTheFilesOfTheCurrentDirectory) {
    drives.MakeFile('D', "FILES/one.zip");
    drives.MakeFile('D', "FILES/two.txt");
    AfterReading().Keys("\t");
    ShowTree(false);
    EXPECT_EQ(RowText(6, 61, 69), " ONE.ZIP ");
    EXPECT_EQ(RowText(7, 61, 69), " TWO.TXT ");
    EXPECT_GT(FindOnRow(24, std::string("Listing des fichiers du répertoire. [Esc:Retour]"_cp)), 0);
}

TEST_F(CreationScreens, NamingDialogOpensOnTheTitle) {
    Nested(25);
    AfterReading().Keys("\r");
    ShowTree(false);
    EXPECT_EQ(RowText(4, 5, 15), "Disque : D ");
    EXPECT_EQ(RowText(6, 5, 54), "Chemin : " + NestedPath(25).substr(0, 40) + " ");
    EXPECT_EQ(RowText(8, 5, 22), "Label  : CDROM_01 ");
    EXPECT_EQ(RowText(10, 5, 13), "Date   : ");
    EXPECT_EQ(Char(16, 10), '/');
    EXPECT_EQ(RowText(16, 9, 12), "( ) ");
    EXPECT_EQ(RowText(18, 9, 12), "(*) ");   // importing the files lists comes first
    EXPECT_EQ(Attr(14, 16), tui::HotColour(Palette(Role::DialogButton26), 4));
    EXPECT_EQ(Attr(14, 12), Palette(Role::EditedField9));     // the title editor is active
    EXPECT_LT(FindOnRow(14, "Voir"), 1);     // "[V]oir" has no use here
    EXPECT_GT(FindOnRow(16, "Ok"), 63);
}

TEST_F(CreationScreens, CancelledDialogKeepsCursorAndTitle) {
    for (auto d : {"FIRST", "SECOND", "THIRD"}) drives.MakeDir('D', d);
    AfterReading().Extended(key::Home).Extended(key::Down)   // onto FIRST
        .Keys("\r").Keys("jeux \x82t\x82\r").Key(27)        // a title, then the dialog cancelled
        .Keys("\r").Key(27)                                  // again: Esc in the editor keeps the title
        .Click(20, 16)                                       // the first choice
        .Keys("\r");
    ShowTree();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->startPath, "D:\\FIRST");
    EXPECT_EQ(created->title, "JEUX ETE");
    EXPECT_EQ(created->label, "CDROM_01");
    EXPECT_EQ(created->date.size(), 8u);
    EXPECT_EQ(created->programDir, "C:\\KORVANE");
    EXPECT_EQ(created->kind, creation::AnalysisKind::Full);
    EXPECT_EQ(kind, creation::AnalysisKind::Full);
    EXPECT_EQ(drivePath, "D:\\FIRST");
}

TEST_F(CreationScreens, EmptyTitleAndWholeLongPath) {
    Nested(25);
    AfterReading().Keys("\r").Keys("\r").Keys("\r");   // dialog, empty title accepted, confirmed
    ShowTree();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->title, "");
    EXPECT_EQ(created->startPath, NestedPath(25));
    EXPECT_EQ(kind, creation::AnalysisKind::Import);
}

TEST_F(CreationScreens, MouseChoosesWithADoubleClickAndTheDialogsChoiceRows) {
    for (auto d : {"FIRST", "SECOND", "THIRD"}) drives.MakeDir('D', d);
    // Presses held long enough for the window to see them twice, short enough for a double click.
    auto click = [&](int col, int row) -> dos::ScriptMachine& { return script->Press(col, row, 1, 20).Release(); };
    AfterReading();
    click(10, 5);                  // SECOND, twice: Enter
    click(10, 5).Keys("\r");       // then the title editor left as it is
    click(20, 16);                 // the first choice
    click(64, 16);                 // "[O]k"
    ShowTree();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->startPath, "D:\\SECOND");
    EXPECT_EQ(kind, creation::AnalysisKind::Full);

    // The second choice, then the close boxes of the dialog and of the tree.
    Restart();
    created.reset();
    kind = creation::AnalysisKind::Full;
    AfterReading().Keys("\r").Keys("\r");
    click(20, 18);
    click(3, 2);
    click(3, 2);
    ShowTree();
    EXPECT_FALSE(created);
    EXPECT_EQ(drivePath, "");
    EXPECT_EQ(kind, creation::AnalysisKind::Import);
}

TEST_F(CreationScreens, ADirectoryTooDeepToCatalogueOnlyBeeps) {
    Nested(39);   // "D:" and 39 levels: 80 characters
    AfterReading().Keys("\r").Extended(key::Up).Keys("\r").Keys("\r").Keys("\r");
    ShowTree();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->startPath, NestedPath(38));   // the one above, at 78 characters
    EXPECT_EQ(script->beeps.size(), 1u);
}

TEST_F(CreationScreens, LeavingTheTreeChoosesNothingAndWritesNothing) {
    drives.MakeFile('D', "GAMES/tetris.zip");
    auto snapshot = [&] {
        std::map<std::string, std::filesystem::file_time_type> seen;
        for (auto& e : std::filesystem::recursive_directory_iterator(drives.Host('D')))
            seen[e.path().string()] = e.last_write_time();
        seen["."] = std::filesystem::last_write_time(drives.Host('D'));
        return seen;
    };
    const auto before = snapshot();
    AfterReading().Keys("\t").Key(27).Keys("\r").Key(27).Key(27).Key(27);   // files, dialog cancelled, Esc
    ShowTree();
    EXPECT_FALSE(created);
    EXPECT_EQ(drivePath, "");
    EXPECT_EQ(tui::WindowDepth(), 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CreationScreens, DriveNotAvailableAndScreenRestored) {
    tui::FillArea(1, 1, 80, 25, 1);
    tui::WriteAt(1, 12, 0x1F, std::string(80, '#'));
    const auto before = dos::Video().memory;
    script->Extended(key::Down).Extended(key::Down).Keys("\r");   // E:, which is not mapped
    EXPECT_THROW(creation::StartCreation("C:\\KORVANE", kind), dos::ScriptEnded);
    EXPECT_GT(FindOnRow(10, "Le lecteur choisi n'est pas disponible"), 0);

    Restart();
    dos::Video().memory = before;
    script->Extended(key::Down).Extended(key::Down).Keys("\r").Key(27);
    creation::StartCreation("C:\\KORVANE", kind);
    EXPECT_EQ(tui::WindowDepth(), 0);
    EXPECT_TRUE(dos::Video().memory == before);
}

}  // namespace

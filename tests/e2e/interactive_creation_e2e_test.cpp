// [C]réation in a real terminal on the demo's sample CD in D:: the drive
// picker, the tree, [V]oir on a directory, a title typed with accents and in
// lower case, the full analysis of the whole CD, then the new disk browsed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "demo_machine.h"
#include "steps.h"
#include "vterm_screen.h"

using e2e::Demo;
using e2e::Gone;
using e2e::Shows;
using e2e::TerminalSession;
using e2e::VirtualTerminal;

namespace {

namespace fs = std::filesystem;

std::map<std::string, fs::file_time_type> Snapshot(const fs::path& dir) {
    std::map<std::string, fs::file_time_type> seen{{".", fs::last_write_time(dir)}};
    for (const auto& e : fs::recursive_directory_iterator(dir)) seen[e.path().string()] = e.last_write_time();
    return seen;
}

TEST(InteractiveCreationEndToEnd, SampleCdFromTheDrivePickerToTheBrowser) {
    Demo demo;
    ASSERT_TRUE(demo.ok);
    const auto before = Snapshot(demo.Base() / "D");
    TerminalSession s;
    ASSERT_TRUE(demo.Start(s));
    ASSERT_TRUE(Shows(s, "Quitter"));

    e2e::OpenCreationTreeOfD(s);
    EXPECT_TRUE(Shows(s, "SHAREWARE01"));
    EXPECT_TRUE(Shows(s, "│ ├─ARCADE"));
    EXPECT_TRUE(Shows(s, "D:\\UTILS\\DISK"));

    s.SendKeys("\x1b[H");   // the root
    s.SendKeys("\x1b[B");   // GAMES
    s.SendKeys("\x1b[B");   // ARCADE
    ASSERT_TRUE(Shows(s, "D:\\GAMES\\ARCADE")) << s.ScreenText();
    s.SendKeys("\x1bv");    // [V]oir
    ASSERT_TRUE(Shows(s, "TUNNELRX.LZH")) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "ASTROPOD.ZIP"));
    s.SendKeys("\x1b");
    ASSERT_TRUE(Gone(s, "TUNNELRX.LZH"));

    s.SendKeys("\x1b[H");   // the whole CD
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Donnez un nom au disque")) << s.ScreenText();
    s.SendKeys("Jeux d'été\r");
    ASSERT_TRUE(Shows(s, "JEUX D'ETE")) << s.ScreenText();
    s.SendKeys("\x1bn");    // A[n]alyse complète
    ASSERT_TRUE(Shows(s, "(*) Analyse complète")) << s.ScreenText();
    s.SendKeys("\r");

    // One pause after each directory that holds archives; then the main menu.
    EXPECT_EQ(e2e::ContinueCreationToMenu(s, [&] { return DirectoriesRecorded(demo); }), 4);   // ARCADE, PUZZLE, TEXT and DISK

    layout::Catalogue cat = demo.Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.size(), 1u);
    EXPECT_EQ(cat.disks[0].title, "JEUX D'ETE");
    EXPECT_EQ(cat.disks[0].label, "SHAREWARE01");
    EXPECT_EQ(cat.disks[0].dirCount, 4);

    s.SendKeys("\x1bl");
    ASSERT_TRUE(Shows(s, "JEUX D'ETE")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "GAMES\\ARCADE")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "BLOKFALL.ARJ")) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "ASTRO POD v2.1 - Arcade space shooter.")) << s.ScreenText();
    s.Stop();

    EXPECT_EQ(Snapshot(demo.Base() / "D"), before);   // the CD is only read
}

}  // namespace

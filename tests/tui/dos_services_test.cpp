#include "tui/dos_services.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "dos/drives.h"
#include "dos/keyboard.h"
#include "dos/printer.h"
#include "support/temp_drives.h"

namespace {

using testing_support::TempDrives;

TEST(DosServices, StripTrailingBackslash) {
    struct Case { std::string_view in, out; } cases[] = {
        {"C:\\", "C:"}, {"C:\\KORVANE\\\\", "C:\\KORVANE"}, {"", ""}, {"\\", ""}, {"C:\\A", "C:\\A"},
    };
    for (const auto& c : cases) EXPECT_EQ(tui::StripTrailingBackslash(c.in), c.out) << c.in;
    EXPECT_EQ(tui::StripTrailingBackslash(std::string(100, 'A')).size(), 79u);
}

TEST(DosServices, CurrentDriveAndDirectory) {
    TempDrives drives("CD");
    drives.MakeDir('D', "GAMES/DOOM");
    EXPECT_EQ(tui::CurrentDrive(), 'C');
    EXPECT_EQ(tui::CurrentDir(), "C:");
    ASSERT_EQ(dos::SetCurrentDrive('D'), dos::kOk);
    ASSERT_EQ(dos::ChangeDirectory("D:\\GAMES\\DOOM"), dos::kOk);
    EXPECT_EQ(tui::CurrentDrive(), 'D');
    EXPECT_EQ(tui::CurrentDir(), "D:\\GAMES\\DOOM");

    EXPECT_TRUE(tui::ChangeDir("C:\\"));
    EXPECT_EQ(tui::CurrentDir(), "C:");
    EXPECT_TRUE(tui::ChangeDir("D:"));   // a stripped root is the root, not D:'s current directory
    EXPECT_EQ(tui::CurrentDir(), "D:");
    EXPECT_FALSE(tui::ChangeDir("C:\\NOWHERE"));
    EXPECT_EQ(tui::CurrentDir(), "D:");
}

TEST(DosServices, ExistenceTests) {
    TempDrives drives("CD");
    drives.MakeFile('C', "TOOLS/ARJ.EXE", "x");
    drives.MakeDir('C', "TOOLS/EMPTY");
    struct Case { std::string_view path; bool dir, file; } cases[] = {
        {"C:\\TOOLS", true, false},
        {"C:\\TOOLS\\EMPTY", true, false},
        {"C:\\TOOLS\\ARJ.EXE", false, true},
        {"c:\\tools\\arj.exe", false, true},
        {"C:\\TOOLS\\NONE.EXE", false, false},
        {"C:\\NOWHERE", false, false},
        {"C:", true, false},    // a root that holds something
        {"D:", false, false},   // an empty root finds nothing
        {"Q:\\X", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tui::DirectoryExists(c.path), c.dir) << c.path;
        EXPECT_EQ(tui::FileExists(c.path), c.file) << c.path;
    }
    dos::ChangeDirectory("C:\\TOOLS");
    EXPECT_TRUE(tui::FileExists("ARJ.EXE"));
}

TEST(DosServices, VolumeLabel) {
    TempDrives drives("CDE", {"SHAREWARE95", "", "CD.ROM"});
    EXPECT_EQ(tui::VolumeLabel("C"), "SHAREWAR");
    EXPECT_EQ(tui::VolumeLabel("C:\\GAMES"), "SHAREWAR");
    EXPECT_EQ(tui::VolumeLabel("D:"), "");
    EXPECT_EQ(tui::VolumeLabel("E"), "CDROM");
    EXPECT_EQ(tui::VolumeLabel("Q"), "");
    EXPECT_EQ(tui::VolumeLabel(""), "");
}

TEST(DosServices, MakePath) {
    TempDrives drives;
    drives.MakeFile('C', "FILE", "x");
    EXPECT_TRUE(tui::MakePath("C:\\A\\B\\C"));
    EXPECT_TRUE(drives.Exists('C', "A/B/C"));
    EXPECT_TRUE(tui::MakePath("C:\\A\\B\\C\\"));   // all there already
    EXPECT_TRUE(tui::MakePath("C:\\"));
    EXPECT_FALSE(tui::MakePath("C:\\FILE\\SUB"));
    EXPECT_FALSE(tui::MakePath("Q:\\NEW"));

    dos::ChangeDirectory("C:\\A");
    EXPECT_TRUE(tui::MakePath("B\\D\\E"));   // relative: the first name is taken as there
    EXPECT_TRUE(drives.Exists('C', "A/B/D/E"));
}

TEST(DosServices, RemoveTreeDeletesEverything) {
    TempDrives drives;
    drives.MakeFile('C', "OLD/README.TXT", "r");
    drives.MakeFile('C', "OLD/SUB/DEEP/GAME.ZIP", "z");
    drives.MakeFile('C', "OLD/SUB/.hidden", "h");
    drives.MakeDir('C', "OLD/EMPTY");
    std::filesystem::permissions(drives.Host('C', "OLD/README.TXT"), std::filesystem::perms::owner_read);
    drives.MakeFile('C', "KEEP.TXT", "k");

    EXPECT_TRUE(tui::RemoveTree("C:\\OLD"));
    EXPECT_FALSE(drives.Exists('C', "OLD"));
    EXPECT_TRUE(drives.Exists('C', "KEEP.TXT"));
    EXPECT_TRUE(tui::RemoveTree("C:\\OLD"));   // nothing left to fail

    drives.MakeFile('C', "TMP/A/B.TXT", "b");
    tui::DeleteTree("C:\\TMP");
    EXPECT_TRUE(drives.Exists('C', "TMP"));
    EXPECT_FALSE(drives.Exists('C', "TMP/A"));
}

TEST(DosServices, RemoveTreeReportsFailure) {
    TempDrives drives("CD", {}, "D");
    drives.MakeFile('D', "CD/IN/FILE.TXT", "x");
    drives.MakeFile('C', "FREE/X.TXT", "x");
    EXPECT_FALSE(tui::RemoveTree("D:\\CD"));
    EXPECT_TRUE(drives.Exists('D', "CD/IN/FILE.TXT"));
    EXPECT_FALSE(tui::MakePath("D:\\CD\\NEW"));
    // Each call answers for its own walk.
    EXPECT_TRUE(tui::RemoveTree("C:\\FREE"));
    EXPECT_FALSE(drives.Exists('C', "FREE"));
}

TEST(DosServices, PrinterReady) {
    std::string printed;
    dos::SetPrinterCapture(&printed);
    EXPECT_TRUE(tui::PrinterReady(1));
    EXPECT_FALSE(tui::PrinterReady(2));
    dos::SetPrinterCapture(nullptr);
    dos::LoadMachineFile("C: /tmp\n");   // no LPT1 line: nothing to print to
    EXPECT_FALSE(tui::PrinterReady(1));
    dos::LoadMachineFile("C: /tmp\nLPT1: /nonexistent-dir/printer.txt\n");
    EXPECT_FALSE(tui::PrinterReady(1));
}

TEST(DosServices, HelpKeyInstalledOnce) {
    dos::ResetKeyboard();
    auto pressF1 = [] {
        dos::PushKey({0, 0x3B});
        bool inBuffer = dos::KeyPressed();
        dos::FlushKeys();
        return inBuffer;
    };
    EXPECT_TRUE(pressF1());
    tui::InstallHelpKey();
    tui::InstallHelpKey();
    EXPECT_TRUE(tui::HelpKeyInstalled());
    EXPECT_FALSE(pressF1()) << "the hook takes F1 out of the buffer";
    tui::RemoveHelpKey();
    EXPECT_FALSE(tui::HelpKeyInstalled());
    EXPECT_TRUE(pressF1());
    tui::RemoveHelpKey();
    EXPECT_FALSE(tui::HelpKeyInstalled());
}

TEST(DosServices, BreakHandlers) {
    auto handlerOf = [](int sig) {
        struct sigaction now {};
        sigaction(sig, nullptr, &now);
        return now.sa_handler;
    };
    auto before = handlerOf(SIGINT);
    tui::InstallBreakHandlers();
    tui::InstallBreakHandlers();
    EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGQUIT), SIG_IGN);
    tui::RestoreBreakHandlers();
    EXPECT_EQ(handlerOf(SIGINT), before);
    tui::RestoreBreakHandlers();
    EXPECT_EQ(handlerOf(SIGINT), before);
}

}  // namespace

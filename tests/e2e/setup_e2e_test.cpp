// The Setup and Options screens in a real terminal: the tool search fills in
// full paths, an option switched off stays off after a restart, and the DOS
// prompt of the first Options line hands the terminal over and back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "installed_machine.h"
#include "vterm_screen.h"

namespace {

using e2e::Installed;
using e2e::TerminalSession;
namespace fs = std::filesystem;

const std::string kDown = "\x1b[B";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Bare tool names, as the defaults have them, and the tools in C:\DOS only:
// the start-up says the Setup is incorrect until the search has run.
void BareToolNames(const Installed& machine) {
    const fs::path korvane = machine.Root() / "C" / "KORVANE";
    std::string dat = ReadFile(korvane / "KORVANE.DAT");
    std::vector<std::string> lines;
    for (size_t at = 0; at < dat.size();) {
        size_t end = dat.find("\r\n", at);
        lines.push_back(dat.substr(at, end - at));
        at = end + 2;
    }
    lines[4] = "XCOPY.EXE";
    lines[6] = "ARJ.EXE";
    lines[9] = "LHA.EXE";
    lines[12] = "PKUNZIP.EXE";
    std::ofstream out(korvane / "KORVANE.DAT", std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
    fs::create_directories(machine.Root() / "C" / "DOS");
    for (const char* tool : {"XCOPY.EXE", "ARJ.EXE", "LHA.EXE", "PKUNZIP.EXE"})
        std::ofstream(machine.Root() / "C" / "DOS" / tool) << "tool";
}

bool StartAfterSetupMessage(const Installed& machine, TerminalSession& s) {
    return s.Start(machine.Exe(), {}, {"KORVANE_CONF=" + (machine.Root() / "korvane.conf").string()},
                   (machine.Root() / "C" / "KORVANE").string()) &&
           s.WaitForText("Le SETUP est incorrect");
}

TEST(SetupEndToEnd, SearchFindsTheToolsAndAnOptionStaysOff) {
    Installed machine;
    BareToolNames(machine);
    {
        TerminalSession s;
        ASSERT_TRUE(StartAfterSetupMessage(machine, s)) << s.ScreenText();
        s.SendKeys("\x1b");
        ASSERT_TRUE(s.WaitForText("Quitter"));
        s.SendKeys("\x1bs");   // Alt+S
        ASSERT_TRUE(s.WaitForText("Répertoire du Copieur")) << s.ScreenText();
        s.SendKeys("\x1bh");   // Alt+H
        ASSERT_TRUE(s.WaitForText("Recherche terminée")) << s.ScreenText();
        s.SendKeys("x");
        ASSERT_TRUE(s.WaitForText("C:\\DOS\\PKUNZIP.EXE")) << s.ScreenText();
        s.SendKeys("\x1b");    // closing checks the Setup: no message now
        ASSERT_TRUE(s.WaitUntil([](const e2e::VirtualTerminal& t) {
            return t.ScreenText().find("Copieur") == std::string::npos;
        }));
        EXPECT_EQ(s.ScreenText().find("SETUP est incorrect"), std::string::npos);

        s.SendKeys("\x1bi");   // Alt+I: Options, from line 1 down to "Quitte avec confirme"
        ASSERT_TRUE(s.WaitForText("Quitte avec confirme :  OUI")) << s.ScreenText();
        for (int i = 0; i < 9; ++i) s.SendKeys(kDown);
        s.SendKeys("\r");
        ASSERT_TRUE(s.WaitForText("Quitte avec confirme :  NON")) << s.ScreenText();
        s.SendKeys("\x1b");
        ASSERT_TRUE(s.WaitUntil([](const e2e::VirtualTerminal& t) {
            return t.ScreenText().find("confirme") == std::string::npos;
        }));
        s.SendKeys("\x1b");    // leaves at once, through the about window
        ASSERT_TRUE(s.WaitForText("version")) << s.ScreenText();
        s.SendKeys(" ");
        ASSERT_TRUE(s.WaitForExit());
    }
    const std::string dat = ReadFile(machine.Root() / "C" / "KORVANE" / "KORVANE.DAT");
    for (const char* path : {"C:\\DOS\\XCOPY.EXE\r\n", "C:\\DOS\\ARJ.EXE\r\n", "C:\\DOS\\LHA.EXE\r\n",
                             "C:\\DOS\\PKUNZIP.EXE\r\n"})
        EXPECT_NE(dat.find(path), std::string::npos) << path;

    TerminalSession again;
    ASSERT_TRUE(machine.Start(again)) << again.ScreenText();
    again.SendKeys("\x1b");
    ASSERT_TRUE(again.WaitForText("version")) << again.ScreenText();
    EXPECT_EQ(again.ScreenText().find("Vous quitter"), std::string::npos);
    again.SendKeys(" ");
    EXPECT_TRUE(again.WaitForExit());
}

TEST(SetupEndToEnd, TheDosPromptOfTheOptionsComesBackToTheSameScreen) {
    Installed machine;
    TerminalSession s;
    ASSERT_TRUE(machine.Start(s, {"SHELL=/bin/sh"})) << s.ScreenText();
    s.SendKeys("\x1bi");
    ASSERT_TRUE(s.WaitForText("obtenir de l'aide")) << s.ScreenText();
    ASSERT_TRUE(s.WaitForText("Tonalité des Beeps")) << s.ScreenText();
    const std::string options = s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(s.WaitForText("Tapez EXIT pour retourner")) << s.ScreenText();
    // The shell's prompt under the two lines, then the command.
    ASSERT_TRUE(s.WaitUntil([](const e2e::VirtualTerminal& t) { return t.CellText(3).find_first_of("#$") == 0; }))
        << s.ScreenText();
    s.SendKeys("exit\r");
    ASSERT_TRUE(s.WaitForText("temporaire DOS")) << s.ScreenText();
    EXPECT_TRUE(s.WaitUntil([&](const e2e::VirtualTerminal& t) { return t.ScreenText() == options; }))
        << s.ScreenText();
}

}  // namespace

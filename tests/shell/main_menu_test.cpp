#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "dos/codepage.h"
#include "dos/script.h"
#include "settings/settings.h"
#include "shell/desktop.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/screen.h"
#include "tui/window.h"

using namespace dos::literals;
using testing_support::Attr;
using testing_support::Char;
using testing_support::FindOnRow;
using testing_support::RowText;

namespace {

TEST(MainMenuCommands, ValuesAndTheCharactersThatShareThem) {
    using shell::MenuAction;
    struct Case { tui::KeyCode value; MenuAction action; int button; };
    const Case cases[] = {
        {9, MenuAction::Next, 0},          {77, MenuAction::Next, 0},    {'M', MenuAction::Next, 0},
        {75, MenuAction::Previous, 0},     {'K', MenuAction::Previous, 0},
        {13, MenuAction::ActOnSelected, 0},
        {38, MenuAction::ActOnButton, 1},  {'&', MenuAction::ActOnButton, 1},
        {46, MenuAction::ActOnButton, 2},  {'.', MenuAction::ActOnButton, 2},
        {31, MenuAction::ActOnButton, 3},  {30, MenuAction::ActOnButton, 4},
        {16, MenuAction::ActOnButton, 5},  {17, MenuAction::ActOnButton, 5}, {27, MenuAction::ActOnButton, 5},
        {44, MenuAction::About, 0},        {',', MenuAction::About, 0},
        {63, MenuAction::About, 0},        {'?', MenuAction::About, 0},
        {23, MenuAction::Options, 0},
        {'a', MenuAction::Nothing, 0},     {0, MenuAction::Nothing, 0},  {72, MenuAction::Nothing, 0},
    };
    for (const auto& c : cases) {
        auto command = shell::MenuCommandFor(c.value);
        EXPECT_EQ(command.action, c.action) << int(c.value);
        EXPECT_EQ(command.button, c.button) << int(c.value);
    }
}

class MainMenuScreen : public testing_support::ScreenTest {
protected:
    void Prepare() override {
        settings::Current() = settings::Settings{};
        settings::Current().confirmQuit = false;
        shell::DrawDesktop();
    }
    // The column of the selected button: the one drawn in role 13.
    int Selected() {
        const int columns[] = {6, 20, 35, 47, 58, 72};
        int found = 0;
        for (int i = 0; i < 6; ++i)
            if (Attr(columns[i] + 2, 24) == tui::Palette(tui::Role::DefaultButton13)) found = found ? -1 : i + 1;
        return found;
    }
    void Run() { EXPECT_NO_THROW(shell::RunMainMenu()); }
};

TEST_F(MainMenuScreen, DesktopAndButtons) {
    script->Keys("\x1B");
    Run();
    EXPECT_EQ(Char(1, 1), 0xC9);
    EXPECT_EQ(Char(80, 23), 0xBC);
    EXPECT_EQ(Attr(1, 1), 0x1F);
    EXPECT_EQ(Attr(40, 12) >> 4, 1);   // cleared in the main background
    struct Button { int col; std::string shown; };
    const Button buttons[] = {{6, " Lecture "}, {20, std::string(" Cr\x82" "ation ")}, {35, " Setup "},
                              {47, " Aide "},   {58, " Quitter "},                     {72, " ? "}};
    for (const auto& b : buttons) {
        EXPECT_EQ(RowText(24, b.col, b.col + static_cast<int>(b.shown.size()) - 1), b.shown) << b.col;
        EXPECT_EQ(Attr(b.col + 1, 24), 0x34) << "red hot letter";
        EXPECT_EQ(Attr(b.col + 2, 24), b.col == 58 ? 0x3F : 0x38) << "selected in role 13, others in role 10";
        int shadowCol = b.col + static_cast<int>(b.shown.size());
        EXPECT_EQ(Char(shadowCol, 24), 0xDC) << b.col;
        EXPECT_EQ(Char(b.col + 1, 25), 0xDF) << b.col;
        EXPECT_EQ(Char(b.col, 25), ' ') << b.col;
        EXPECT_EQ(Attr(b.col + 1, 25), 0x10) << b.col;
    }
}

TEST_F(MainMenuScreen, TabAndArrowsMoveTheSelection) {
    struct Case { std::string keys; int selected; };
    const Case cases[] = {
        {"", 1},
        {"\t", 2},
        {"\t\t\t\t", 5},
        {"\t\t\t\t\t", 1},     // from Quitter Tab wraps to Lecture, never to [?]
        {"K", 5},              // Left from Lecture selects Quitter
        {"MM", 3},
        {"\tK", 1},
    };
    for (const auto& c : cases) {
        Start();
        script->Keys(c.keys);
        script->Idle(3);
        EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded);
        EXPECT_EQ(Selected(), c.selected) << "keys: " << c.keys.size();
    }
}

TEST_F(MainMenuScreen, ExtendedArrowKeys) {
    script->Extended(tui::key::Right).Extended(tui::key::Right).Extended(tui::key::Left);
    EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded);
    EXPECT_EQ(Selected(), 2);
}

TEST_F(MainMenuScreen, QuitByKeysAndByClick) {
    for (auto keys : {std::string("\x1B"), std::string(1, '\0') + char(16), std::string(1, '\0') + char(17)}) {
        Start();
        if (keys.size() == 1) script->Keys(keys);
        else script->Extended(static_cast<uint8_t>(keys[1]));
        Run();
        EXPECT_EQ(Selected(), 5);
    }
    Start();
    script->Click(60, 24);
    Run();
}

TEST_F(MainMenuScreen, ClickOnAButtonGivesItsValue) {
    testing_support::TempDrives drives{"C"};
    drives.MakeDir('C', "TEMP");
    settings::Current().copierPath.clear();
    settings::Current().decompressorPath = {};
    settings::Current().destinationDir = "C:\\TEMP";
    script->Click(37, 24);   // Setup: its screen, then the menu goes on with it selected
    script->Idle(40).Key(tui::key::Esc).Idle(3);
    EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded);
    EXPECT_EQ(Selected(), 3);
}

TEST_F(MainMenuScreen, PressDraggedOffTheButtonDoesNothing) {
    script->Press(37, 24).Move(37, 20).Release();
    script->Idle(3);
    EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(RowText(24, 35, 41), " Setup ");   // resting look again
}

TEST_F(MainMenuScreen, QuitIsConfirmedInABoxAtColumn20) {
    settings::Current().confirmQuit = true;
    script->Keys("\x1B").Idle(3);
    EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded);
    EXPECT_EQ(Char(20, 8), 0xFE);   // the close box in the top-left corner
    EXPECT_EQ(Char(20, 15), 0xD3);  // frame style 3
    EXPECT_EQ(FindOnRow(8, " Message "), 36);
    EXPECT_EQ(FindOnRow(10, "Vous quitter le programme. Confirmez."), 22);
    EXPECT_GT(FindOnRow(13, " Annule "), 0);
    EXPECT_GT(FindOnRow(13, " Valide "), 0);

    struct Case { std::string keys; bool leaves; };
    for (const auto& c : {Case{"\x1B\x1B", false}, Case{"\x1B\r", true}}) {
        Start();
        settings::Current().confirmQuit = true;
        script->Keys(c.keys).Idle(3);
        if (c.leaves) {
            Run();
        } else {
            EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded);
            EXPECT_EQ(FindOnRow(10, "Vous quitter"), 0);   // the box is gone, the menu stays
            EXPECT_EQ(Selected(), 5);
        }
    }
}

TEST_F(MainMenuScreen, ValideClickLeavesAnnuleClickStays) {
    settings::Current().confirmQuit = true;
    script->Keys("\x1B").Idle(3);
    EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded);
    int valide = FindOnRow(13, " Valide ");
    int annule = FindOnRow(13, " Annule ");

    Start();
    settings::Current().confirmQuit = true;
    script->Keys("\x1B").Idle(3).Click(annule + 2, 13).Idle(3);
    EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded);
    EXPECT_EQ(FindOnRow(10, "Vous quitter"), 0);

    Start();
    settings::Current().confirmQuit = true;
    script->Keys("\x1B").Idle(3).Click(valide + 2, 13);
    Run();
}

TEST_F(MainMenuScreen, AboutWindowAndBackToTheMenu) {
    std::vector<uint8_t> before;
    for (auto opener : {std::string("?"), std::string(","), std::string("F5"), std::string("click")}) {
        Start();
        if (opener == "F5") script->Extended(tui::key::F5);
        else if (opener == "click") script->Click(73, 24);
        else script->Keys(opener);
        script->Idle(40);
        EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded) << opener;
        EXPECT_GT(FindOnRow(24, " Lecture "), 0);
        std::string screen;
        for (int row = 2; row <= 22; ++row) screen += RowText(row);
        EXPECT_NE(screen.find("KORVANE"), std::string::npos) << "about window shown after " << opener;

        Start();
        std::string plain = RowText(10);
        if (opener == "F5") script->Extended(tui::key::F5);
        else if (opener == "click") script->Click(73, 24);
        else script->Keys(opener);
        script->Idle(40).Keys("x").Idle(3);
        EXPECT_THROW(shell::RunMainMenu(), dos::ScriptEnded) << opener;
        EXPECT_EQ(RowText(10), plain) << "menu back after " << opener;
        EXPECT_EQ(Selected(), 1);
    }
}

TEST_F(MainMenuScreen, MonochromeHotLettersAreBrightWhite) {
    dos::Video().mode = 7;
    tui::SetPalette();
    shell::DrawDesktop();
    script->Keys("\x1B");
    Run();
    EXPECT_EQ(Attr(21, 24), 0x7F);
    EXPECT_EQ(Attr(7, 24), 0x7F);
    dos::Video().mode = 3;
}

}  // namespace

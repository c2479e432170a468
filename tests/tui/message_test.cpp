/*
 * Drives message boxes, prompts and status rows with scripted input and reads the result off the
 * emulated text screen. The boxes and prompts wait for an answer: when the script holds none,
 * dos::ScriptEnded breaks out of the call and leaves the box or prompt on the screen to be
 * inspected. When an answer is queued, the tests check the returned value and what the call
 * cleaned up. Input therefore has to be queued before the call, and an aborted box still counts as
 * an open window.
 */
#include "tui/message.h"

#include <gtest/gtest.h>

#include "dos/console.h"
#include "dos/keyboard.h"
#include "dos/script.h"
#include "dos/video.h"
#include "settings/settings.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/window.h"

using testing_support::Attr;
using testing_support::Char;
using testing_support::RowText;
using tui::Palette;

namespace {

class MessageTest : public testing_support::ScreenTest {
protected:
    void Prepare() override {
        settings::Current() = settings::Settings{};
        tui::FillArea(1, 1, 80, 25, 1);
        // The boxes cover rows 8 to 15, so this line runs behind them, and a box that failed to
        // put back what it hid would leave a gap in it.
        tui::WriteAt(1, 12, 0x1F, std::string(80, '#'));
    }
};

// The 24 characters fix the geometry below: the text fills columns 28 to 51 and the frame stands
// two cells off, at 26 and 53. The places clicked in later tests depend on this length.
constexpr std::string_view kDelete = "Confirmez la suppression";

TEST_F(MessageTest, ConfirmationBoxGeometry) {
    // No answer comes, so the box is still up when the script runs out.
    EXPECT_THROW(tui::MessageBox(tui::BoxKind::Confirm, 0, kDelete), dos::ScriptEnded);
    EXPECT_EQ(Char(26, 8), 0xFE);
    EXPECT_EQ(Char(53, 8), 0xB7);
    EXPECT_EQ(Char(26, 15), 0xD3);
    EXPECT_EQ(Char(53, 15), 0xBD);
    EXPECT_EQ(Char(53, 12), 0xBA);
    EXPECT_EQ(Attr(53, 12), Palette(tui::Role::MessageFrame14));
    EXPECT_EQ(RowText(8, 36, 44), " Message ");
    EXPECT_EQ(RowText(10, 28, 51), kDelete);
    EXPECT_EQ(Attr(28, 10), Palette(tui::Role::MessageText15));
    // The left button starts three columns inside the frame, 26 + 3 = 29, and the right one ends
    // four before it, 53 - 4 = 49. Column 39 between them holds the left button's shadow.
    EXPECT_EQ(RowText(13, 29, 38), "  Annule  ");
    EXPECT_EQ(RowText(13, 40, 49), "  Valide  ");
    EXPECT_EQ(Attr(30, 13), Palette(tui::Role::MessageButton16));
    EXPECT_EQ(Attr(39, 13), Palette(tui::Role::MessageText15) & 0xF0);   // the button's shadow in the inside colour
    EXPECT_EQ(Attr(28, 16), 0x07);                 // the window's shadow
    ASSERT_EQ(script->beeps.size(), 1u);
    EXPECT_EQ(script->beeps[0].frequency, 1500);
    EXPECT_EQ(script->beeps[0].ms, 100);
}

TEST_F(MessageTest, LeftAlignedKindsStandAtTheirColumn) {
    // 37 characters from column 20 put the right side at 20 + 37 + 3 = 60, so Valide ends at 60 -
    // 4 = 56.
    EXPECT_THROW(tui::MessageBox(tui::BoxKind::ConfirmAt, 20, "Vous quitter le programme. Confirmez."), dos::ScriptEnded);
    EXPECT_EQ(Char(20, 8), 0xFE);
    EXPECT_EQ(Char(60, 8), 0xB7);
    EXPECT_EQ(RowText(13, 47, 56), "  Valide  ");
    // The exception left the first box open, so the toolkit is cleared before the second one
    // starts.
    tui::ResetToolkit();

    Start(3);
    EXPECT_THROW(tui::MessageBox(tui::BoxKind::InformAt, 5, kDelete), dos::ScriptEnded);
    EXPECT_EQ(Char(5, 8), 0xFE);
    EXPECT_EQ(Char(32, 8), 0xB7);
    EXPECT_EQ(RowText(13, 8, 17), "  Annule  ");
    // Columns 19 to 28 are where Valide would stand in a box that ends at column 32; the
    // information kind must not show it.
    EXPECT_EQ(RowText(13, 19, 28).find("Valide"), std::string::npos);
}

TEST_F(MessageTest, AnswersAndTheScreenPutBack) {
    // A plain function pointer accepts these lambdas because none of them captures; one that
    // needed a variable of the test would not convert.
    struct Case { const char* what; tui::BoxKind kind; void (*script)(dos::ScriptMachine&); bool answer; };
    const Case cases[] = {
        {"Enter", tui::BoxKind::Confirm, [](dos::ScriptMachine& s) { s.Key(tui::key::Enter); }, true},
        {"Esc", tui::BoxKind::Confirm, [](dos::ScriptMachine& s) { s.Key(tui::key::Esc); }, false},
        {"other keys ignored", tui::BoxKind::Confirm, [](dos::ScriptMachine& s) { s.Keys("xo ").Extended(tui::key::Up).Key(tui::key::Enter); }, true},
        {"Valide", tui::BoxKind::Confirm, [](dos::ScriptMachine& s) { s.Click(42, 13); }, true},
        {"Annule", tui::BoxKind::Confirm, [](dos::ScriptMachine& s) { s.Click(31, 13); }, false},
        {"close box", tui::BoxKind::Confirm, [](dos::ScriptMachine& s) { s.Click(26, 8); }, false},
        {"information, Esc", tui::BoxKind::Inform, [](dos::ScriptMachine& s) { s.Key(tui::key::Enter).Key(tui::key::Esc); }, false},
        {"information, Annule", tui::BoxKind::Inform, [](dos::ScriptMachine& s) { s.Click(29, 13); }, false},
        {"information, close box", tui::BoxKind::Inform, [](dos::ScriptMachine& s) { s.Click(26, 8); }, false},
    };
    for (const auto& c : cases) {
        Start(3);
        const auto before = dos::Video().memory;
        c.script(*script);
        // Starts as the wrong answer, so only a value really returned can match.
        bool answer = !c.answer;
        ASSERT_NO_THROW(answer = tui::MessageBox(c.kind, 0, kDelete)) << c.what;
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_EQ(dos::Video().memory, before) << c.what;
        EXPECT_EQ(tui::WindowDepth(), 0) << c.what;
    }
}

TEST_F(MessageTest, InformationBoxIgnoresEnterAndTheValidePlace) {
    // Column 42 lies on Valide in a confirming box with the same text.
    script->Key(tui::key::Enter).Click(42, 13);
    EXPECT_THROW(tui::MessageBox(tui::BoxKind::Inform, 0, kDelete), dos::ScriptEnded);
    // The exception skips the closing, so one window still open shows that neither input was taken
    // as an answer.
    EXPECT_EQ(tui::WindowDepth(), 1);
}

TEST_F(MessageTest, PressHeldFromBeforeDoesNotPressAnnule) {
    // The press that opened the box is still down over where " Annule " appears.
    script->Press(31, 13, tui::kLeftButton, 30).Release().Key(tui::key::Enter);
    // This uses up the press before the box opens, with the button still down at column 31, inside
    // Annule's 29 to 38. If the release counted there, the box would answer false and never reach
    // the Enter.
    ASSERT_TRUE(tui::MouseClickIn(tui::kLeftButton, 1, 1, 80, 25, true));
    EXPECT_TRUE(tui::MessageBox(tui::BoxKind::Confirm, 0, kDelete));
}

TEST_F(MessageTest, BracketedWordsStandOutAndTakeNoWidth) {
    Start(7);   // on monochrome the hot attribute differs from the text's
    EXPECT_THROW(tui::MessageBox(tui::BoxKind::Inform, 0, "Fichier [KORV.DIC] absent"), dos::ScriptEnded);
    // 23 visible characters: width 26, from column 27.
    EXPECT_EQ(Char(27, 8), 0xFE);
    EXPECT_EQ(Char(53, 8), 0xB7);
    EXPECT_EQ(RowText(10, 29, 51), "Fichier KORV.DIC absent");
    // KORV.DIC fills columns 37 to 44. Checking 36 and 45 as well pins both ends of the highlight
    // and shows that the brackets leave no cell behind.
    EXPECT_EQ(Attr(36, 10), 0x70);
    EXPECT_EQ(Attr(37, 10), 0x74);
    EXPECT_EQ(Attr(44, 10), 0x74);
    EXPECT_EQ(Attr(45, 10), 0x70);
}

TEST_F(MessageTest, UnknownKindShowsNothing) {
    const auto before = dos::Video().memory;
    // A kind outside the known ones has to be refused before the beep and before drawing. The
    // result is false, the same as a declined question.
    EXPECT_FALSE(tui::MessageBox(static_cast<tui::BoxKind>(0), 0, kDelete));
    EXPECT_FALSE(tui::MessageBox(static_cast<tui::BoxKind>(5), 10, kDelete));
    EXPECT_EQ(dos::Video().memory, before);
    EXPECT_TRUE(script->beeps.empty());
}

TEST_F(MessageTest, ConfirmAbortWithAnotherKeyDiscardsTheTypeAhead) {
    dos::PushKey({'a', 30});
    dos::PushKey({'b', 48});
    dos::PushKey({27, 1});
    // Only the first waiting key counts: it is a, not Esc, so the answer is no at once, and the
    // Esc further back is thrown away with the rest.
    EXPECT_FALSE(tui::ConfirmAbort());
    EXPECT_FALSE(tui::KeyWaiting());
    EXPECT_TRUE(script->beeps.empty());
}

TEST_F(MessageTest, ConfirmAbortAsksOnRow25) {
    constexpr std::string_view kPrompt =
        "[ CETTE OPERATION ABANDONNE L'OPERATION COMPLETE. RETURN POUR CONFIRMER ]";
    script->Key(tui::key::Esc);
    // The Esc brings up the prompt; the key that should answer it never comes, so the prompt stays
    // on the screen.
    EXPECT_THROW(tui::ConfirmAbort(), dos::ScriptEnded);
    EXPECT_EQ(RowText(25, 4, 76), kPrompt);
    EXPECT_EQ(Attr(4, 25), 0x0C);
    EXPECT_EQ(script->beeps.size(), 1u);

    struct Case { uint8_t ch, scan; bool confirmed; };
    // The character decides, not the scan code: 13 confirms, while character 0 with Enter's scan
    // code 28 does not.
    for (const Case c : {Case{13, 28, true}, Case{'o', 24, false}, Case{0, 28, false}}) {
        Start(3);
        script->Key(tui::key::Esc).Key(c.ch, c.scan);
        EXPECT_EQ(tui::ConfirmAbort(), c.confirmed) << int(c.ch);
        // Row 25 is blanked after a yes and after a no alike.
        EXPECT_EQ(RowText(25), std::string(80, ' '));
        EXPECT_EQ(Attr(40, 25), 0x07);
    }
}

TEST_F(MessageTest, ConfirmAbortMakesRoomBelowTheLastLine) {
    dos::FullScreenWindow();
    // The prompt needs row 25, which is in use here, so the screen has to scroll up by one line
    // first and the text ends up in row 24.
    dos::GotoXY(1, 25);
    dos::Write("C:\\TEMP>ARJ e -y DEMO.ARJ");
    script->Key(tui::key::Esc).Key(tui::key::Enter);
    EXPECT_TRUE(tui::ConfirmAbort());
    EXPECT_EQ(RowText(24, 1, 25), "C:\\TEMP>ARJ e -y DEMO.ARJ");
}

TEST_F(MessageTest, WaitReturnOrClick) {
    struct Case { const char* what; void (*script)(dos::ScriptMachine&); bool returns; };
    // The Enter case first sends input that has to be passed over, including an extended key with
    // Enter's scan code. A left click counts anywhere on the screen, a right click nowhere.
    const Case cases[] = {
        {"Enter", [](dos::ScriptMachine& s) { s.Keys("x ").Extended(28).Key(tui::key::Enter); }, true},
        {"left click", [](dos::ScriptMachine& s) { s.Click(70, 3); }, true},
        {"right click", [](dos::ScriptMachine& s) { s.Click(70, 3, tui::kRightButton); }, false},
    };
    for (const auto& c : cases) {
        Start(3);
        tui::SuspendMouse();   // as after an external program
        c.script(*script);
        if (!c.returns) {
            EXPECT_THROW(tui::WaitReturnOrClick(), dos::ScriptEnded) << c.what;
            EXPECT_EQ(RowText(25, 15, 66), "[ APPUYEZ SUR RETURN ou CLIC SOURIS POUR CONTINUER ]") << c.what;
            EXPECT_EQ(Attr(15, 25), 0x0E) << c.what;
            continue;
        }
        ASSERT_NO_THROW(tui::WaitReturnOrClick()) << c.what;
        EXPECT_EQ(RowText(25), std::string(80, ' ')) << c.what;
        // The call accepts a click although the mouse was suspended, so it turns the mouse on for
        // its wait and has to leave it off again for the caller.
        EXPECT_FALSE(tui::Mouse().Present) << c.what;
    }
}

TEST_F(MessageTest, StatusLine) {
    tui::StatusLine("Saisissez un nouveau titre");
    // 26 characters centred in 80 columns leave 27 blanks on each side, so the text starts in
    // column 28.
    EXPECT_EQ(RowText(24, 28, 53), "Saisissez un nouveau titre");
    EXPECT_EQ(Attr(28, 24), 0x1F);
    EXPECT_EQ(Char(27, 24), ' ');
    tui::StatusLine("");
    EXPECT_EQ(RowText(24) + RowText(25), std::string(160, ' '));
    EXPECT_EQ(Attr(40, 24), 0x10);
    EXPECT_EQ(Attr(80, 25), 0x10);
}

TEST_F(MessageTest, ButtonRowLooks) {
    // Two equal numbers give the look of the default button; a differing pair gives the ordinary
    // one.
    EXPECT_EQ(tui::ButtonRowAttr(2, 2), Palette(tui::Role::DefaultButton13));
    EXPECT_EQ(tui::ButtonRowAttr(2, 3), Palette(tui::Role::Dialog10));
    // The background digit stays and the given colour replaces the foreground: 0x3F with 14 gives
    // 0x3E. In mode 7 the colour is passed over, and 0x70 with 4 gives 0x7F.
    EXPECT_EQ(tui::HotColour(0x70, 4), 0x74);
    EXPECT_EQ(tui::HotColour(0x3F, 14), 0x3E);

    tui::DrawOkHelpQuit();
    EXPECT_EQ(RowText(24, 22, 29), "   Ok   ");
    // Column 23 is a blank of the button's face, so a hot letter in another colour cannot disturb
    // the check.
    EXPECT_EQ(Attr(23, 24), Palette(tui::Role::DefaultButton13));
    EXPECT_EQ(RowText(24, 35, 42), "  Aide  ");
    EXPECT_EQ(Attr(36, 24), Palette(tui::Role::Dialog10));
    EXPECT_EQ(RowText(24, 48, 56), " Quitter ");

    Start(7);
    EXPECT_EQ(tui::HotColour(0x70, 4), 0x7F);
}

}  // namespace

#include <gtest/gtest.h>

#include "dos/codepage.h"
#include "dos/script.h"
#include "external/dos_shell.h"
#include "settings/settings.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/state.h"
#include "tui/window.h"

using namespace dos::literals;

namespace {

using testing_support::FindOnRow;
using testing_support::TempDrives;

class CheckSetup : public ::testing::Test {
protected:
    TempDrives drives{"CD", {}, "D"};
    dos::ScriptMachine* script = nullptr;
    settings::Settings& s = settings::Current();

    void SetUp() override {
        script = &dos::UseScript();
        tui::ResetToolkit();
        s = settings::Defaults('C');
        for (const char* tool : {"XCOPY.EXE", "ARJ.EXE", "LHA.EXE", "PKUNZIP.EXE"})
            drives.MakeFile('C', std::string("KORVANE/") + tool, "tool");
        drives.MakeDir('C', "TEMP");
        EXPECT_EQ(dos::ChangeDirectory("C:\\KORVANE"), dos::kOk);
    }
    // Message boxes shown: each one beeps once in the beep tone.
    int Boxes() const {
        int n = 0;
        for (const auto& b : script->beeps) n += b.frequency == s.beepTone;
        return n;
    }
};

TEST_F(CheckSetup, ToolsFoundFromTheCurrentDirectory) {
    s.copierPath.clear();
    EXPECT_TRUE(external::CheckSetup());
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(CheckSetup, OneBadToolShowsOneMessageAndStops) {
    s.decompressorPath[0] = "C:\\NONE\\ARJ.EXE";
    s.decompressorPath[1] = "NOLHA.EXE";
    script->Key(tui::key::Esc).Key(tui::key::Esc);
    EXPECT_FALSE(external::CheckSetup());
    EXPECT_EQ(Boxes(), 1);
}

TEST_F(CheckSetup, TheMessageReadsAsItShould) {
    s.copierPath = "XCOPY.COM";
    EXPECT_THROW(external::CheckSetup(), dos::ScriptEnded);   // still waiting in the box
    EXPECT_GT(FindOnRow(10, std::string("Le SETUP est incorrect. Contrôlez les répertoires"_cp)), 0);
}

TEST_F(CheckSetup, MissingDestinationIsCreatedWithItsParents) {
    s.destinationDir = "C:\\TEMP\\NEW\\DEEP";
    EXPECT_TRUE(external::CheckSetup());
    EXPECT_TRUE(drives.Exists('C', "TEMP/NEW/DEEP"));
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(CheckSetup, DestinationThatCannotBeMadeIsToldButKeepsTheResult) {
    s.destinationDir = "D:\\TEMP";
    script->Key(tui::key::Esc);
    EXPECT_TRUE(external::CheckSetup());
    EXPECT_EQ(Boxes(), 1);

    s.destinationDir = "D:\\TEMP";
    EXPECT_THROW(external::CheckSetup(), dos::ScriptEnded);
    EXPECT_GT(FindOnRow(10, std::string("Impossible de créer le répertoire de destination"_cp)), 0);
}

}  // namespace

#include "external/decompression_rules.h"

#include <gtest/gtest.h>

namespace external {
namespace {

TEST(DestinationRule, CorrectsForModeAndFiles) {
    struct Case {
        std::string_view text;
        DestinationMode mode;
        bool anyMarked;
        std::string_view expected;
    };
    const Case cases[] = {
        {"d:\\temp", DestinationMode::Strict, true, "D:\\TEMP\\?"},
        {"D:\\TEMP\\?", DestinationMode::Strict, true, "D:\\TEMP\\?"},
        {"D:\\TEMP\\?", DestinationMode::Free, true, "D:\\TEMP"},
        {"D:\\TEMP\\\\\\", DestinationMode::Free, true, "D:\\TEMP"},
        {"D:\\TEMP", DestinationMode::Strict, false, "D:\\TEMP\\DOOM"},
        {"D:\\TEMP\\DOOM", DestinationMode::Strict, false, "D:\\TEMP\\DOOM"},
        {"D:\\TEMP\\doom\\", DestinationMode::Free, false, "D:\\TEMP"},
        {"D:\\TEMP", DestinationMode::Free, false, "D:\\TEMP"},
        {"c:\\\x82t\x82", DestinationMode::Free, false, "C:\\ETE"},  // é in code page 437
    };
    for (const Case& c : cases)
        EXPECT_EQ(DestinationRule(c.text, c.mode, {c.anyMarked, "DOOM"}), c.expected) << c.text;
}

TEST(DestinationRule, InitialModeAndCaption) {
    settings::Settings s;
    EXPECT_EQ(InitialDestinationMode(s), DestinationMode::Strict);
    s.destinationParams = "/S";
    EXPECT_EQ(InitialDestinationMode(s), DestinationMode::Free);
    EXPECT_EQ(ModeCaption(DestinationMode::Strict), "St[r]ict");
    EXPECT_EQ(ModeCaption(DestinationMode::Free), "Lib[r]e ");
}

TEST(ProcessingRules, ThreeArchivesInStrictModeGetTheirSlotAndFolder) {
    const settings::Settings s;
    struct Case {
        std::string_view name, tool, tail;
    };
    const Case cases[] = {
        {"A.ZIP", "PKUNZIP.EXE", "-e -d -o E:\\FILES\\A.ZIP D:\\TEMP\\A\\"},
        {"B.ARJ", "ARJ.EXE", "e -y E:\\FILES\\B.ARJ D:\\TEMP\\B\\"},
        {"C.LZH", "LHA.EXE", "e -m -c E:\\FILES\\C.LZH D:\\TEMP\\C\\"},
    };
    for (const Case& c : cases) {
        const SplitFileName split = SplitName(c.name);
        const Tool tool = ChooseTool(s, Operation::Decompress, split.extension, {});
        EXPECT_EQ(tool.path, c.tool);
        const std::string destination = FileDestination("D:\\TEMP\\?", split.base);
        EXPECT_EQ(BuildCommandTail(tool.params, "E:\\FILES\\", c.name, destination), c.tail);
    }
}

TEST(ProcessingRules, CommandTailOfTheExample) {
    EXPECT_EQ(BuildCommandTail("-e -d -o", "E:\\FILES\\GAMES", "DOOM.ZIP", "D:\\TEMP\\DOOM\\\\"),
              "-e -d -o E:\\FILES\\GAMES\\DOOM.ZIP D:\\TEMP\\DOOM\\");
}

TEST(ProcessingRules, ToolChoice) {
    settings::Settings s;
    s.decompressorExt = {".ZIP", ".LZH", ".ZIP"};
    EXPECT_EQ(ChooseTool(s, Operation::Decompress, ".ZIP", {}).path, "PKUNZIP.EXE");  // last matching slot
    EXPECT_EQ(ChooseTool(s, Operation::Decompress, ".ZIP", {}).params, "-e -d -o");
    EXPECT_EQ(ChooseTool(s, Operation::Decompress, ".zip", {}).path, "");               // exact comparison
    EXPECT_EQ(ChooseTool(s, Operation::Decompress, ".RAR", {"X.EXE", "x"}).path, "X.EXE");
    EXPECT_EQ(ChooseTool(s, Operation::Copy, ".ZIP", {}).path, "XCOPY.EXE");
    EXPECT_EQ(ChooseTool(s, Operation::Copy, ".ZIP", {}).params, "/Y");
}

TEST(ProcessingRules, NamesAndFiles) {
    EXPECT_EQ(SplitName("DOOM.ZIP").base, "DOOM");
    EXPECT_EQ(SplitName("DOOM.ZIP").extension, ".ZIP");
    EXPECT_EQ(SplitName("README").extension, "");
    EXPECT_EQ(ToolFile("C:\\DOS\\\\PKUNZIP.EXE"), "C:\\DOS\\PKUNZIP.EXE");
    EXPECT_EQ(ToolFile("XCOPY.EXE"), "XCOPY.EXE");
    EXPECT_EQ(ToolName("C:\\DOS\\PKUNZIP.EXE"), "PKUNZIP.EXE");
    EXPECT_EQ(SourceFile("D:\\GAMES\\\\", "DOOM.ZIP"), "D:\\GAMES\\DOOM.ZIP");
    EXPECT_EQ(FileDestination("D:\\TEMP\\\\?", "DOOM"), "D:\\TEMP\\DOOM");
    EXPECT_EQ(FileDestination("D:\\TEMP", "DOOM"), "D:\\TEMP");
}

}  // namespace
}  // namespace external

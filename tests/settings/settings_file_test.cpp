/*
 * Exercises loading and saving of the settings record through real files on temporary drives.
 * LoadSettings and SaveSettings both work on the one record behind Current(), so the tests change
 * it in place, save, overwrite it and load again. What reaches the disk is compared with
 * FormatSettings. The remaining cases cover a missing, foreign, oversized or unwritable file, and
 * a process killed in the middle of saving.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos/files.h"
#include "dos/script.h"
#include "settings/settings.h"
#include "support/temp_drives.h"

namespace {

using settings::Settings;
using testing_support::TempDrives;

TEST(SettingsLoad, WithoutFileTheDefaultsUseTheCurrentDrive) {
    TempDrives drives("CD");
    // The file is looked for on C: while D: is current, so D:\TEMP shows that the defaults follow
    // the current drive and not the drive in the path.
    EXPECT_EQ(dos::SetCurrentDrive('D'), dos::kOk);
    settings::Current().beepTone = 440;   // a change that the load replaces
    settings::LoadSettings("C:\\KORVANE\\KORVANE.DAT");
    EXPECT_EQ(settings::Current(), settings::Defaults('D'));
    EXPECT_EQ(settings::Current().destinationDir, "D:\\TEMP");
    EXPECT_FALSE(settings::Modified());
}

TEST(SettingsLoad, SavedRecordLoadsBack) {
    TempDrives drives;
    drives.MakeDir('C', "KORVANE");
    settings::LoadSettings("C:\\KORVANE\\KORVANE.DAT");
    settings::Current().backupDate = "01/01/99";
    settings::Current().confirmQuit = false;
    settings::Current().beepTone = 440;
    Settings saved = settings::Current();
    settings::SaveSettings("C:\\KORVANE\\KORVANE.DAT");

    std::string text;
    ASSERT_EQ(dos::ReadWholeFile("C:\\KORVANE\\KORVANE.DAT", text), dos::kOk);
    EXPECT_EQ(text, settings::FormatSettings(saved));
    // Puts other values in the record, so that equality after the load can come from the file
    // alone.
    settings::Current() = settings::Defaults('C');
    settings::LoadSettings("C:\\KORVANE\\KORVANE.DAT");
    EXPECT_EQ(settings::Current(), saved);
}

TEST(SettingsLoad, AFileOfAnotherVersionLeavesTheDefaults) {
    TempDrives drives;
    drives.MakeFile('C', "KORVANE/KORVANE.DAT", "V 1.3\r\n11/11/11\r\nB\r\n");
    settings::LoadSettings("C:\\KORVANE\\KORVANE.DAT");
    EXPECT_EQ(settings::Current(), settings::Defaults('C'));
}

TEST(SettingsLoad, AHugeFileIsReadNoFurtherThanASizeNoRealOneReaches) {
    TempDrives drives;
    // The third line is 2,097,152 characters long. The date before it is kept, the drive is cut to
    // 255 characters, and the mask behind it is not reached.
    drives.MakeFile('C', "KORVANE/KORVANE.DAT",
                    "V 1.4\r\n01/01/99\r\n" + std::string(2u << 20, 'x') + "\r\n*.TXT\r\n");
    settings::LoadSettings("C:\\KORVANE\\KORVANE.DAT");
    EXPECT_EQ(settings::Current().backupDate, "01/01/99");
    EXPECT_EQ(settings::Current().backupDrive, std::string(255, 'x'));
    EXPECT_EQ(settings::Current().importMask, "*.*");   // past the end of reading: the default stays
}

TEST(SettingsSave, AFileThatCannotBeWrittenBeeps) {
    auto& machine = dos::UseScript();
    TempDrives drives("CD", {}, "D");
    settings::SaveSettings("D:\\KORVANE.DAT");
    // SaveSettings gives the caller no result here; a failed write shows as one short beep and no
    // file.
    ASSERT_EQ(machine.beeps.size(), 1u);
    EXPECT_EQ(machine.beeps[0].frequency, 1000);
    EXPECT_EQ(machine.beeps[0].ms, 10);
    EXPECT_FALSE(drives.Exists('D', "KORVANE.DAT"));
}

// A program killed while it writes the file leaves the old file or the new
// one, never a part: the next start would otherwise lose every setting.
TEST(SettingsSave, KilledWhileWritingLeavesAWholeFile) {
    TempDrives drives;
    drives.MakeDir('C', "KORVANE");
    const std::string path = "C:\\KORVANE\\KORVANE.DAT";
    Settings first = settings::Defaults('C');
    Settings second = first;
    // The long strings make the second record's text at least 363 characters longer than the first
    // (128 against 0, and 255 against 20), so a cut or mixed file matches neither.
    second.textSearchText = std::string(128, 'T');
    second.descriptionFileNames = std::string(255, 'D');
    second.confirmQuit = false;
    settings::Current() = first;
    // Saved once before the first fork, so a whole file exists even when the child is killed
    // before its first write.
    settings::SaveSettings(path);

    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        // Must hold before the kill below: a failed fork returns -1, and kill with -1 signals
        // every process it may reach.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child has no way out of this loop but the signal, so it does not run on into the
            // parent's checks or clean up the shared drive directory.
            for (int i = 0;; ++i) {
                settings::Current() = i % 2 ? first : second;
                settings::SaveSettings(path);
            }
        }
        // The delay grows from 2 ms in round 0 to 11.5 ms in round 19, to strike at different
        // moments of a save.
        usleep(2000 + round * 500);
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing writes the file while it is read.
        waitpid(child, &status, 0);

        std::string text;
        ASSERT_EQ(dos::ReadWholeFile(path, text), dos::kOk) << "round " << round;
        bool whole = text == settings::FormatSettings(first) || text == settings::FormatSettings(second);
        ASSERT_TRUE(whole) << "round " << round << ": " << text.size() << " bytes";
    }
}

}  // namespace

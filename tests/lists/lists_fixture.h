#pragma once
// A program directory C:\KORVANE on a temporary drive, a catalogue written
// into it byte by byte, and the script twin to drive the list windows.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "catalogue/catalogue_fixture.h"
#include "dos/script.h"
#include "dos/video.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace lists_fixture {

using catalogue_fixture::Dir;
using catalogue_fixture::Disk;

// The script twin that keeps the screen as it was when the program first
// polled after the last scripted step: what the window showed at the end.
class SnapshotScript : public dos::ScriptMachine {
public:
    bool Pump(int waitMs) override {
        if (Done() && !taken) {
            shot = dos::Video().memory;
            taken = true;
        }
        return ScriptMachine::Pump(waitMs);
    }
    std::array<uint8_t, dos::kVideoBytes> shot{};
    bool taken = false;
};

class ListScreen : public ::testing::Test {
protected:
    void SetUp() override {
        drives.MakeDir('C', "KORVANE");
        dos::UseScript();
        auto twin = std::make_unique<SnapshotScript>();
        script = twin.get();
        dos::SetMachine(std::move(twin));
        testing_support::ResetToolkit();
    }

    void WriteCatalogue(const std::string& bytes) { drives.MakeFile('C', "KORVANE/KORVANE.IDX", bytes); }
    // As on a CD-ROM or a share: no write bit (which the superuser is held to too).
    void MakeCatalogueReadOnly() const {
        namespace fs = std::filesystem;
        fs::permissions(drives.Host('C', "KORVANE/KORVANE.IDX"),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    std::string Catalogue() const {
        std::ifstream in(drives.Host('C', "KORVANE/KORVANE.IDX"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // n disks titled DISQUE 1, DISQUE 2... without directories.
    static std::string Disks(int n, uint16_t current = 1, uint8_t row = 1) {
        std::vector<std::pair<Disk, std::vector<Dir>>> disks;
        for (int i = 1; i <= n; ++i) disks.push_back({{"DISQUE " + std::to_string(i), "LBL", "ID_" + std::to_string(i), "01/02/95"}, {}});
        return catalogue_fixture::DiskIndex(disks, current, row);
    }

    static uint32_t DiskOffset(int n) { return 16 + 70 * (n - 1); }   // disks without directories

    // The row on which a text stands in the list area, 0 when absent.
    static int RowOf(const std::string& text, int from = 5, int to = 21) {
        for (int row = from; row <= to; ++row)
            if (testing_support::FindOnRow(row, text)) return row;
        return 0;
    }
    // The cursor line is the row of the list area drawn in role 12.
    static int CursorRow() {
        int found = 0;
        for (int row = 5; row <= 21; ++row)
            if (testing_support::Attr(10, row) == tui::Palette[12]) found = found ? -1 : row;
        return found;
    }

    // Runs a screen until the script has run out, then puts on the screen what
    // the screen showed at that moment, for the checks that follow.
    template <class Screen>
    void ShowUntilScriptEnds(Screen screen) {
        script->taken = false;
        EXPECT_THROW(screen(), dos::ScriptEnded);
        ASSERT_TRUE(script->taken);
        dos::Video().memory = script->shot;
    }

    testing_support::TempDrives drives;
    SnapshotScript* script = nullptr;
    const std::string programDir = "C:\\KORVANE";
};

}  // namespace lists_fixture

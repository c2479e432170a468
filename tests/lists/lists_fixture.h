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
#include "support/snapshot_script.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace lists_fixture {

using catalogue_fixture::Dir;
using catalogue_fixture::Disk;

using testing_support::SnapshotScript;

class ListScreen : public ::testing::Test {
protected:
    void SetUp() override {
        drives.MakeDir('C', "KORVANE");
        script = &testing_support::UseSnapshotScript();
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
            if (testing_support::Attr(10, row) == tui::Palette(tui::Role::Pressed12)) found = found ? -1 : row;
        return found;
    }

    template <class Screen>
    void ShowUntilScriptEnds(Screen screen) {
        testing_support::ShowUntilScriptEnds(*script, screen);
    }

    testing_support::TempDrives drives;
    SnapshotScript* script = nullptr;
    const std::string programDir = "C:\\KORVANE";
};

}  // namespace lists_fixture

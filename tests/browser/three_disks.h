#pragma once
// A catalogue of three disks in C:\KORVANE for the search over the whole
// catalogue: "doom" stands in two files of the first disk and in the third
// directory of the second, spelt in other cases and accents.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_fixture.h"
#include "support/temp_drives.h"

namespace three_disks {

using catalogue_fixture::Dir;
using catalogue_fixture::Disk;
using catalogue_fixture::IndexedFile;

inline void Write(const testing_support::TempDrives& drives) {
    const std::vector<std::pair<Disk, std::vector<Dir>>> disks = {
        {{"PREMIER", "CD_1", "ID_1", "01/02/95"}, {{"JEUX", "", "ID_1", 4, "D:\\JEUX"}}},
        {{"DEUXIEME", "CD_2", "ID_2", "02/02/95"},
         {{"UTILS", "", "ID_1", 1, "D:\\UTILS"}, {"TEXTES", "", "ID_2", 1, "D:\\TEXTES"},
          {"ACTION", "", "ID_3", 2, "D:\\JEUX\\ACTION"}}},
        {{"TROISIEME", "CD_3", "ID_3", "03/02/95"}, {{"", "", "ID_1", 1, "D:"}}},
    };
    drives.MakeFile('C', "KORVANE/KORVANE.IDX", catalogue_fixture::DiskIndex(disks));
    auto index = [&](const std::string& path, const std::vector<IndexedFile>& files) {
        drives.MakeFile('C', "KORVANE/" + path, catalogue_fixture::DirectoryIndex(files));
    };
    index("ID_1/ID_1.IDX", {{"DOOM.ZIP", 2400000, 0, 0, 0x20, {"The Doom shareware, episode one", "id Software"}},
                            {"DUKE.ARJ", 1800000, 0, 0, 0x20, {"Duke Nukem II"}},
                            {"QUAKE.LZH", 5000000, 0, 0, 0x20, {"Quake test", "Faster than d\x93om itself"}},
                            {"TETRIS.ZIP", 40000, 0, 0, 0x20, {"Falling blocks"}}});
    index("ID_2/ID_1.IDX", {{"PKZ204G.EXE", 200000, 0, 0, 0x20, {"The archiver"}}});
    index("ID_2/ID_2.IDX", {{"FAQ.TXT", 9000, 0, 0, 0x20, {"Answers to questions"}}});
    index("ID_2/ID_3.IDX", {{"DESCENT.ZIP", 3000000, 0, 0, 0x20, {"Descent, in six degrees"}},
                            {"HERETIC.ZIP", 4000000, 0, 0, 0x20, {"Fantasy on the", "engine of doom, by Raven"}}});
    index("ID_3/ID_1.IDX", {{"README.TXT", 100, 0, 0, 0x20, {"Read me first"}}});
}

}  // namespace three_disks

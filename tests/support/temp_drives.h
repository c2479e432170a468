#pragma once
// Temporary host directories installed as drives, for tests of the DOS file
// services and of the screens that use them; removed with the object. The
// machine starts on the first drive, at its root.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drives.h"
#include "dos/files.h"
#include "support/temp_dir.h"

namespace testing_support {

class TempDrives {
public:
    // letters: the drives; labels: their volume labels in the same order;
    // readOnly: the letters of drives mapped read-only.
    explicit TempDrives(std::string_view letters = "C", std::vector<std::string> labels = {},
                        std::string_view readOnly = "") {
        base_ = MakeTempDir("korv-drives");
        std::vector<dos::DriveConfig> drives;
        for (size_t i = 0; i < letters.size(); ++i) {
            dos::DriveConfig d;
            d.letter = letters[i];
            d.root = (base_ / std::string(1, letters[i])).string();
            if (i < labels.size()) d.label = labels[i];
            d.readOnly = readOnly.find(letters[i]) != std::string_view::npos;
            std::filesystem::create_directories(d.root);
            drives.push_back(d);
        }
        dos::SetDriveMap(drives);
        EXPECT_EQ(dos::SetCurrentDrive(letters[0]), dos::kOk);
        EXPECT_EQ(dos::ChangeDirectory(std::string(1, letters[0]) + ":\\"), dos::kOk);
    }
    ~TempDrives() {
        std::error_code ec;
        for (auto& p : std::filesystem::recursive_directory_iterator(base_, ec))
            std::filesystem::permissions(p.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(base_, ec);
    }
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    // The host path of a path below a drive's root, written with "/".
    std::string Host(char letter, std::string_view below = "") const {
        return (base_ / std::string(1, letter) / below).string();
    }
    void MakeDir(char letter, std::string_view below) const {
        std::filesystem::create_directories(Host(letter, below));
    }
    void MakeFile(char letter, std::string_view below, std::string_view contents = "") const {
        std::filesystem::create_directories(std::filesystem::path(Host(letter, below)).parent_path());
        std::ofstream(Host(letter, below), std::ios::binary) << contents;
    }
    bool Exists(char letter, std::string_view below) const { return std::filesystem::exists(Host(letter, below)); }

private:
    std::filesystem::path base_;
};

}  // namespace testing_support

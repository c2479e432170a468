#pragma once
// The demo machine of ./run (a C: drive with KORVANE installed and its tools,
// the sample shareware CD in D:), made afresh in a temporary directory for
// the end-to-end tests of creation.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "creation/layout_reader.h"
#include "vterm_screen.h"

namespace e2e {

namespace fs = std::filesystem;

class Demo {
public:
    Demo() {
        std::string pattern = (fs::temp_directory_path() / "korv-e2e-cd-XXXXXX").string();
        base_ = mkdtemp(pattern.data());
        std::string command = "bash '" KORVANE_SOURCE_DIR "/tools/make_demo.sh' '" KORVANE_BINARY_DIR "' '" +
                              base_.string() + "' >/dev/null";
        ok = std::system(command.c_str()) == 0;
    }
    ~Demo() {
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    // A drive more in the machine file.
    void AddDrive(char letter, const std::string& below) const {
        fs::create_directories(base_ / below);
        std::ofstream(base_ / "korvane.conf", std::ios::app) << letter << ": " << (base_ / below).string() << "\n";
    }
    bool Start(TerminalSession& s, const std::vector<std::string>& args = {}) const {
        fs::path dir = base_ / "C" / "KORVANE";
        return s.Start((dir / "KORVANE.EXE").string(), args, {"KORVANE_CONF=" + (base_ / "korvane.conf").string()},
                       dir.string());
    }
    layout::Catalogue Index() const { return layout::ReadIndex(layout::Slurp(Host("C/KORVANE/KORVANE.IDX"))); }
    layout::DirectoryIndex Files(const layout::Disk& disk, const layout::Dir& dir) const {
        return layout::ReadDirectoryIndex(layout::Slurp(Host("C/KORVANE/" + disk.folder + "/" + dir.index + ".IDX")));
    }
    std::string Host(const std::string& below) const { return (base_ / below).string(); }
    fs::path Base() const { return base_; }
    bool ok = false;

private:
    fs::path base_;
};

// The directories the catalogue's last disk counts so far (0 while unreadable).
inline int DirectoriesRecorded(const Demo& demo) {
    const layout::Catalogue cat = demo.Index();
    return cat.ok && !cat.disks.empty() ? cat.disks.back().dirCount : 0;
}

}  // namespace e2e

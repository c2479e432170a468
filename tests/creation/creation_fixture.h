#pragma once
// A program directory C:\KORVANE and a disk in D: on temporary drives, the
// script twin for the screen, and decompressors stood in for by a recorder
// that writes the description files an archive would hold.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "creation/create_disk.h"
#include "creation/layout_reader.h"
#include "dos/exec.h"
#include "settings/settings.h"
#include "support/fresh_screen.h"
#include "support/temp_drives.h"

namespace creation_fixture {

class Creation : public ::testing::Test {
protected:
    void SetUp() override {
        drives.MakeDir('C', "KORVANE");
        script = &testing_support::FreshScreen();
        script->graceAfterEnd = 1 << 30;
        settings::Current() = settings::Defaults('C');
        settings::Current().pauseAfterDosRun = false;
        dos::SetChildRecorder([this](dos::ChildCall& call) { return Unpack(call); });
    }
    void TearDown() override { dos::SetChildRecorder({}); }

    creation::AnalysisKind kind = creation::AnalysisKind::Import;
    // What each archive "holds": description file name and its text.
    std::map<std::string, std::map<std::string, std::string>> holds;
    std::vector<dos::ChildCall> calls;
    std::function<void(const std::string& archive)> whileUnpacking;

    int Unpack(dos::ChildCall& call) {
        calls.push_back(call);
        // The archive's DOS path is the word after the parameters.
        std::string archive;
        for (auto& [name, files] : holds)
            if (call.tail.find("\\" + name + " ") != std::string::npos) {
                archive = name;
                for (auto& [file, text] : files) drives.MakeFile('C', "KORVANE/" + file, text);
            }
        if (whileUnpacking) whileUnpacking(archive);
        return archive.empty() || holds[archive].empty() ? 11 : 0;
    }

    void Create(const std::string& start, const std::string& list = "", const std::string& title = "DISQUE") {
        creation::CreateDisk({"C:\\KORVANE", start, title, "SHARE", "01/02/95", list, kind});
    }

    layout::Catalogue Index() const { return layout::ReadIndex(layout::Slurp(drives.Host('C', "KORVANE/KORVANE.IDX"))); }
    layout::DirectoryIndex Files(const std::string& folder, const std::string& index) const {
        return layout::ReadDirectoryIndex(layout::Slurp(drives.Host('C', "KORVANE/" + folder + "/" + index + ".IDX")));
    }
    // Names in the program directory other than the catalogue's own files.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(drives.Host('C', "KORVANE"))) {
            std::string n = e.path().filename().string();
            if (n != "KORVANE.IDX" && !n.starts_with("ID_")) names.push_back(n);
        }
        return names;
    }

    testing_support::TempDrives drives{"CD"};
    dos::ScriptMachine* script = nullptr;
};

}  // namespace creation_fixture

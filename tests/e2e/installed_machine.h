#pragma once
// A machine with KORVANE installed in C:\KORVANE, for the end-to-end tests,
// and cell-wise look-ups on the terminal's screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "steps.h"
#include "support/temp_dir.h"
#include "vterm_screen.h"

namespace e2e {

namespace fs = std::filesystem;

// A KORVANE.DAT with the tools left unset, so that the start-up reaches the
// main menu without a setup message.
inline void WriteSettings(const fs::path& file, bool confirmQuit) {
    std::vector<std::string> lines = {"V 1.4", "00/00/00", "A", "*.*", "", "/Y", "", "e -y", ".ARJ", "",
                                      "e -m -c", ".LZH", "", "-e -d -o", ".ZIP", "C:\\TEMP", "",
                                      "FILE_ID.DIZ DESC.SDI", "", "", "FALSE", "TRUE", "TRUE", "FALSE", "TRUE",
                                      "TRUE", "FALSE", "FALSE", "TRUE", "TRUE", "FALSE",
                                      confirmQuit ? "TRUE" : "FALSE", "TRUE", "FALSE", "0", "1500", "80", "1",
                                      "1", "15", "18", "27 69", "27 70"};
    std::ofstream dat(file, std::ios::binary);
    for (const auto& l : lines) dat << l << "\r\n";
}

// A machine with KORVANE installed in C:\KORVANE and its tools left unset, so
// that the start-up reaches the main menu without a setup message.
class Installed {
public:
    explicit Installed(bool confirmQuit = true) {
        base_ = testing_support::MakeTempDir("korv-e2e");
        fs::create_directories(base_ / "C" / "KORVANE");
        fs::copy_file(KORVANE_EXE, Exe());
        std::ofstream(base_ / "korvane.conf") << "C: " << (base_ / "C").string() << "\nZ: /\n";
        WriteSettings(base_ / "C" / "KORVANE" / "KORVANE.DAT", confirmQuit);
    }
    ~Installed() {
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    std::string Exe() const { return (base_ / "C" / "KORVANE" / "KORVANE.EXE").string(); }
    // The host folder of the machine: its korvane.conf, and C/ for drive C:.
    const fs::path& Root() const { return base_; }
    bool Start(TerminalSession& s, std::vector<std::string> env = {}) const {
        env.push_back("KORVANE_CONF=" + (base_ / "korvane.conf").string());
        return s.Start(Exe(), {}, env, (base_ / "C" / "KORVANE").string()) && s.WaitForText("Quitter");
    }
    fs::path Base() const { return base_; }
    void WriteFile(const std::string& below, const std::string& bytes) const {
        std::ofstream(base_ / below, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& below) const {
        std::ifstream in(base_ / below, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path base_;
};

// The column where text starts on a row, counted in cells; 0 when absent.
inline int ColumnOf(const VirtualTerminal& t, int row, const std::string& text) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    for (int col = 1; col + static_cast<int>(chars.size()) - 1 <= 80; ++col) {
        bool match = true;
        for (size_t k = 0; k < chars.size() && match; ++k) match = t.CellChar(col + static_cast<int>(k), row) == chars[k];
        if (match) return col;
    }
    return 0;
}

}  // namespace e2e

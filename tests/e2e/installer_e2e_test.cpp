// The installation road in a real terminal: INSTALLE run from the
// distribution disk (a copy of build/package in A:) onto a fresh C:, KORVANE
// started from C:\KORVANE with the new PATH at its DOS prompt, a CD drive
// added to the machine file and catalogued through KORVCLUB.BAT, and an
// upgrade that leaves the catalogue as it was. KORVREAD.COM pages its text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "demo_machine.h"
#include "installed_machine.h"
#include "steps.h"
#include "support/temp_dir.h"
#include "vterm_screen.h"

namespace {

namespace fs = std::filesystem;
using e2e::Shows;
using e2e::TerminalSession;

const char* const kPackage[] = {"KORVANE.EXE", "KORVANE.HLP", "KORV.DIC", "KORVLEX.EXE", "KORVSHOW.EXE",
                                "KORVREAD.COM", "KORVNORM.BAT", "KORVFAST.BAT", "KORVCLUB.BAT"};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The user's machine: the distribution disk in A:, a fresh C: whose
// AUTOEXEC.BAT sets PATH C:\DOS, and Z: as /.
class UserMachine {
public:
    UserMachine() {
        base_ = testing_support::MakeTempDir("korv-e2e-install");
        fs::create_directories(A());
        for (const auto& entry : fs::directory_iterator(KORVANE_BINARY_DIR "/package"))
            fs::copy_file(entry.path(), A() / entry.path().filename());
        fs::create_directories(C() / "DOS");
        std::ofstream(C() / "AUTOEXEC.BAT", std::ios::binary) << "@ECHO OFF\r\nPATH C:\\DOS\r\n";
        MapC("");
    }
    ~UserMachine() {
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    fs::path A() const { return base_ / "A"; }
    fs::path C() const { return base_ / "C"; }
    fs::path Installed() const { return C() / "KORVANE"; }
    fs::path Conf() const { return base_ / "korvane.conf"; }
    std::vector<std::string> Env() const { return {"KORVANE_CONF=" + Conf().string(), "SHELL=/bin/sh"}; }
    void MapC(const std::string& options) const {
        std::ofstream(Conf()) << "A: " << A().string() << "\nC: " << C().string() << " " << options << "\nZ: /\n";
    }
    void AddDrive(char letter, const fs::path& root, const std::string& options) const {
        std::ofstream(Conf(), std::ios::app) << letter << ": " << root.string() << " " << options << "\n";
    }

    // INSTALLE from A:\ onto C:, every question answered with Enter (OUI).
    void Install(bool existing) const {
        TerminalSession s;
        ASSERT_TRUE(s.Start((A() / "INSTALLE.EXE").string(), {}, Env(), A().string()));
        ASSERT_TRUE(Shows(s, "Unité de destination : A")) << s.ScreenText();
        s.SendKeys("C\r");
        if (existing) {
            ASSERT_TRUE(Shows(s, "Ce chemin existe déjà. Voulez-vous continuer ?")) << s.ScreenText();
            s.SendKeys("\r");
            ASSERT_TRUE(Shows(s, "Seront conservés : KORVANE.IDX, KORVANE.DAT, PERSO.DIC")) << s.ScreenText();
            s.SendKeys("\r");
        } else {
            ASSERT_TRUE(Shows(s, "Ce chemin n'existe pas. Voulez-vous le créer ?")) << s.ScreenText();
            s.SendKeys("\r");
            ASSERT_TRUE(Shows(s, "Le chemin ne figure pas dans le PATH")) << s.ScreenText();
            s.SendKeys("\r");
            ASSERT_TRUE(Shows(s, "Il faudra relancer l'ordinateur")) << s.ScreenText();
            s.SendKeys(" ");
        }
        ASSERT_TRUE(Shows(s, "Intallation terminée. Tapez : KORVANE")) << s.ScreenText();
        ASSERT_TRUE(s.WaitForExit());
        EXPECT_EQ(s.ExitCode(), 0);
    }

    // KORVCLUB.BAT started from another directory: the disk utilities of the
    // CD catalogued from their files list, then the main menu.
    void Club(const std::string& title) const {
        TerminalSession s;
        ASSERT_TRUE(s.Start((Installed() / "KORVCLUB.BAT").string(),
                            {title, "D:\\UTILS\\DISK", "D:\\UTILS\\DISK\\FILES.BBS", "34", "3"}, Env(),
                            C().string()));
        ASSERT_TRUE(Shows(s, "APPUYEZ SUR RETURN", 30000)) << s.ScreenText();
        s.SendKeys("\r");
        ASSERT_TRUE(Shows(s, "Quitter")) << s.ScreenText();
        e2e::QuitFromMenu(s, false);
    }

private:
    fs::path base_;
};

TEST(InstallerEndToEnd, InstallsThenKorvaneRunsWithTheNewPathAndCataloguesACd) {
    UserMachine machine;
    machine.Install(false);
    for (const char* name : kPackage)
        EXPECT_EQ(Slurp(machine.Installed() / name), Slurp(machine.A() / name)) << name;
    EXPECT_EQ(Slurp(machine.C() / "AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS;C:\\KORVANE\r\n");
    e2e::WriteSettings(machine.Installed() / "KORVANE.DAT", false);

    {
        // KORVNORM.BAT starts KORVANE with the help file installed beside
        // it; its DOS prompt knows the new PATH.
        TerminalSession s;
        ASSERT_TRUE(s.Start((machine.Installed() / "KORVNORM.BAT").string(), {}, machine.Env(),
                            machine.Installed().string()));
        ASSERT_TRUE(Shows(s, "Quitter")) << s.ScreenText();
        s.SendKeys("\x1bOP");   // F1
        ASSERT_TRUE(Shows(s, "LE MENU PRINCIPAL")) << s.ScreenText();
        s.SendKeys("\x1b");
        ASSERT_TRUE(e2e::Gone(s, "LE MENU PRINCIPAL")) << s.ScreenText();
        s.SendKeys("\x1bi");
        ASSERT_TRUE(Shows(s, "Tonalité des Beeps")) << s.ScreenText();
        s.SendKeys("\r");
        ASSERT_TRUE(Shows(s, "Tapez EXIT pour retourner")) << s.ScreenText();
        ASSERT_TRUE(s.WaitUntil([](const e2e::VirtualTerminal& t) { return t.CellText(3).find_first_of("#$") == 0; }))
            << s.ScreenText();
        s.SendKeys("PATH\r");
        ASSERT_TRUE(Shows(s, "PATH=C:\\DOS;C:\\KORVANE")) << s.ScreenText();
        s.SendKeys("exit\r");
        ASSERT_TRUE(Shows(s, "temporaire DOS")) << s.ScreenText();
        s.Stop();
    }

    e2e::Demo cd;
    ASSERT_TRUE(cd.ok);
    machine.AddDrive('D', cd.Base() / "D", "label=SHAREWARE01 readonly");
    machine.Club("SHAREWARE_CD_1");
    layout::Catalogue catalogue = layout::ReadIndex(layout::Slurp((machine.Installed() / "KORVANE.IDX").string()));
    ASSERT_EQ(catalogue.disks.size(), 1u);
    EXPECT_EQ(catalogue.disks[0].dirs.size(), 1u);
}

TEST(InstallerEndToEnd, AnUpgradeLeavesTheCatalogueSettingsAndDictionaryByteForByte) {
    UserMachine machine;
    machine.Install(false);
    e2e::WriteSettings(machine.Installed() / "KORVANE.DAT", false);
    e2e::Demo cd;
    ASSERT_TRUE(cd.ok);
    machine.AddDrive('D', cd.Base() / "D", "label=SHAREWARE01 readonly");
    machine.Club("SHAREWARE_CD_1");
    machine.Club("SHAREWARE_CD_2");
    std::ofstream(machine.Installed() / "PERSO.DIC", std::ios::binary) << "DICTIONNAIRE - V1.2 and the user's words";

    std::map<std::string, std::string> before;
    for (const auto& entry : fs::recursive_directory_iterator(machine.Installed()))
        if (entry.is_regular_file()) before[entry.path().lexically_relative(machine.Installed()).string()] = Slurp(entry);
    ASSERT_EQ(layout::ReadIndex(before["KORVANE.IDX"]).disks.size(), 2u);
    ASSERT_TRUE(before.count("ID_1/ID_1.IDX") && before.count("ID_2/ID_1.IDX"));

    machine.Install(true);
    for (const auto& [name, bytes] : before) {
        fs::path copied = machine.Installed() / name;
        std::string expected = fs::exists(machine.A() / name) ? Slurp(machine.A() / name) : bytes;
        EXPECT_EQ(Slurp(copied), expected) << name;
    }
}

// What the user is left with when the copy cannot be made: the message of
// the failure, "Installation interrompue...", exit code 0, and nothing
// installed that is not whole.
TEST(InstallerEndToEnd, BadTargetsEndWithTheAbortMessageAndExitCodeZero) {
    struct Case { const char* name; const char* limit; const char* drive; bool readOnly; const char* message; };
    const Case cases[] = {
        {"unmapped drive", "unlimited", "Q", false, "Impossible de créer le chemin \"Q:\\KORVANE\". "},
        {"read-only drive", "unlimited", "C", true, "Impossible de créer le chemin \"C:\\KORVANE\". "},
        // The kernel cuts the first copy short past 64 KB, as a full disk does.
        {"full disk", "64", "C", false, "Impossible de copier le fichier \"KORVANE.EXE\". "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserMachine machine;
        if (c.readOnly) machine.MapC("readonly");
        TerminalSession s;
        std::string command = std::string("trap '' XFSZ; ulimit -f ") + c.limit + "; exec ./INSTALLE.EXE";
        ASSERT_TRUE(s.Start("/bin/bash", {"-c", command}, machine.Env(), machine.A().string()));
        ASSERT_TRUE(Shows(s, "Unité de destination : A")) << s.ScreenText();
        s.SendKeys(std::string(c.drive) + "\r");
        ASSERT_TRUE(Shows(s, "Voulez-vous le créer ?")) << s.ScreenText();
        s.SendKeys("\r");
        ASSERT_TRUE(Shows(s, "Installation interrompue...")) << s.ScreenText();
        ASSERT_TRUE(s.WaitForExit());
        EXPECT_EQ(s.ExitCode(), 0);
        EXPECT_EQ(s.CellText(1).substr(0, std::string(c.message).size()), c.message);
        EXPECT_NE(s.ScreenText().find("S'il manque des fichiers, recopiez manuellement tous les fichiers."),
                  std::string::npos);
        EXPECT_EQ(s.ScreenText().find("Intallation"), std::string::npos);
        EXPECT_FALSE(fs::exists(machine.Installed() / "KORVANE.EXE"));
        EXPECT_EQ(Slurp(machine.C() / "AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    }
}

TEST(InstallerEndToEnd, KorvreadPagesTheReadMe) {
    TerminalSession s;
    ASSERT_TRUE(s.Start(KORVANE_BINARY_DIR "/package/KORVREAD.COM"));
    ASSERT_TRUE(Shows(s, "KORVANE - Lisez-moi")) << s.ScreenText();
    ASSERT_TRUE(Shows(s, "QU'EST-CE QUE KORVANE ?")) << s.ScreenText();
    s.SendKeys("\x1b[6~");   // PgDn
    ASSERT_TRUE(e2e::Gone(s, "QU'EST-CE QUE KORVANE ?")) << s.ScreenText();
    s.SendKeys("\x1b[F");    // End
    ASSERT_TRUE(Shows(s, "LICENCE DU DICTIONNAIRE KORV.DIC")) << s.ScreenText();
    EXPECT_NE(s.ScreenText().find("GPL"), std::string::npos);
    s.SendKeys("\x1b[H");    // Home
    ASSERT_TRUE(Shows(s, "QU'EST-CE QUE KORVANE ?")) << s.ScreenText();
    s.SendKeys("\x1b");
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitCode(), 0);
}

}  // namespace

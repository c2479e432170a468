// INSTALLE on the scripted machine: a distribution disk in A:\, the target
// on C:, keys in, files, AUTOEXEC.BAT and the screen out.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "dos/codepage.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "installer/install_steps.h"
#include "installer/installer.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using namespace dos::literals;
using testing_support::FindOnRow;
using testing_support::RowText;
using testing_support::TempDrives;

// Whole installations run from a queue of keys against temporary drives, then the files, the
// current directory and the text screen are checked. Keys must be queued before `Run()`, which
// returns only when the installation has finished or been abandoned. If the keys run out first,
// `ScriptEnded` is thrown and the screen stays at the open question, which is how the tests look
// at screens halfway. A further run in the same test calls `Start()` first, then `Machine()` if it
// needs other drives, then queues its keys.
constexpr uint8_t kEnter = 13, kEsc = 27, kRight = 77;
// Plain ASCII, so its size in bytes is also its width in columns, as `ExpectAbort` assumes.
const std::string kHint = "S'il manque des fichiers, recopiez manuellement tous les fichiers.";

class InstallerTest : public testing_support::ScreenTest {
protected:
    // A pointer, so that `Machine()` can replace the drives in the middle of a test.
    std::unique_ptr<TempDrives> drives;

    // The disk in A:, C: with the given AUTOEXEC.BAT ("" for none); the installer starts in A:\.
    void Machine(const std::string& autoexec, std::string_view readOnly = "") {
        drives = std::make_unique<TempDrives>("AC", std::vector<std::string>{}, readOnly);
        // The text differs from the "version 1" that the upgrade test puts on C:, so a replaced
        // file can be told from an old one.
        for (std::string_view name : installer::kPackageFiles)
            drives->MakeFile('A', name, "version 2 of " + std::string(name));
        if (!autoexec.empty()) drives->MakeFile('C', "AUTOEXEC.BAT", autoexec);
        EXPECT_EQ(dos::SetCurrentDrive('A'), dos::kOk);
    }
    void Prepare() override { Machine("@ECHO OFF\r\nPATH C:\\DOS\r\n"); }

    // The result is 0 for an abandoned or failed installation too; only the screen and the files
    // tell them apart.
    int Run() { return installer::RunInstallation(); }
    // A file that cannot be opened reads as an empty string, so absence is tested with `Exists`
    // instead.
    std::string Read(std::string_view below) const {
        std::ifstream in(drives->Host('C', below), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The first screen: the drive answered and the creation of C:\KORVANE agreed to.
    void ToTheCopy(std::string_view drive = "C") { script->Keys(drive).Key(kEnter).Key(kEnter); }
    // The first row is compared over its full width, so an empty message means a blank row.
    // `FindOnRow` gives 0 when the text is not there, which rules out the closing message of a
    // successful run.
    void ExpectAbort(const std::string& message) {
        EXPECT_EQ(RowText(1), tui_pad(message)) << RowText(1);
        EXPECT_EQ(RowText(3, 1, 27), "Installation interrompue...");
        EXPECT_EQ(RowText(5, 1, static_cast<int>(kHint.size())), kHint);
        EXPECT_EQ(FindOnRow(1, "Intallation"), 0);
    }
    // The message must not exceed 80 bytes, or the subtraction wraps round. The one for
    // KORVREAD.COM has 48 characters and gets 32 spaces.
    static std::string tui_pad(const std::string& s) { return s + std::string(80 - s.size(), ' '); }
};

TEST_F(InstallerTest, AFreshInstallationCopiesTheDiskAndExtendsThePath) {
    ToTheCopy();
    script->Key(kEnter);   // OUI: add C:\KORVANE to the PATH
    script->Key(' ');      // the note on restarting
    EXPECT_EQ(Run(), 0);
    for (std::string_view name : installer::kPackageFiles)
        EXPECT_EQ(Read("KORVANE/" + std::string(name)), "version 2 of " + std::string(name));
    EXPECT_EQ(Read("AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS;C:\\KORVANE\r\n");
    EXPECT_EQ(Read("AUTOEXEC.BAK"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    // `_cp` turns the text into the screen's code page, where é is one byte, so 39 characters fill
    // columns 1 to 39.
    EXPECT_EQ(RowText(1, 1, 39), std::string("Intallation terminée. Tapez : KORVANE  "_cp));
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\KORVANE");
}

TEST_F(InstallerTest, TheScreensOfTheQuestions) {
    // No key is queued, so the run stops at the first question.
    script->Idle(2);
    try {
        Run();
    } catch (const dos::ScriptEnded&) {
    }
    EXPECT_EQ(RowText(3, 20, 60), std::string("INSTALLATION - KORVANE - Version diffusée"_cp));
    // `Attr` takes column then row, while `RowText` takes the row first. 79 is 4 * 16 + 15: bright
    // white on red.
    EXPECT_EQ(testing_support::Attr(20, 3), 79);
    EXPECT_EQ(RowText(16, 5, 11), "C:\\DOS ");
    EXPECT_EQ(RowText(19, 5, 28), std::string("Unité de destination : A"_cp));
    EXPECT_EQ(testing_support::Attr(28, 19), 28);   // the answer, before the first key
    EXPECT_NE(FindOnRow(23, "Validez ou appuyez sur la touche ESC pour abanbonner"), 0);

    Start();
    // The arrow is a scan code and must go through `Extended`; as a plain key, 77 would be the
    // letter M.
    script->Keys("C").Key(kEnter).Extended(kRight);
    try {
        Run();
    } catch (const dos::ScriptEnded&) {
    }
    EXPECT_EQ(RowText(19, 5, 45), std::string("Unité:\\Chemin de destination : C:\\KORVANE"_cp));
    EXPECT_NE(FindOnRow(23, std::string("Ce chemin n'existe pas. Voulez-vous le créer ?"_cp)), 0);
    EXPECT_EQ(RowText(12, 30, 36), "  OUI  ");
    EXPECT_EQ(testing_support::Attr(30, 12), 55);   // NON is selected now
    EXPECT_EQ(testing_support::Attr(45, 12), 48);
}

TEST_F(InstallerTest, APathOfMoreThan72CharactersTakesTwoRows) {
    std::string path;
    // Ten elements of 8 characters and eight of 9 make 152, which is 8 more than two rows of 72
    // can show.
    for (int i = 0; path.size() < 150; ++i) path += "C:\\DIR" + std::to_string(i) + ";";
    Machine("PATH " + path + "\r\n");
    script->Idle(2);
    try {
        Run();
    } catch (const dos::ScriptEnded&) {
    }
    std::string shown = dos::GetEnv("PATH");
    // Ensures that both slices below are full and that some text is left over, which must not run
    // on into column 77.
    ASSERT_GT(shown.size(), 144u);
    EXPECT_EQ(RowText(16, 5, 76), shown.substr(0, 72));
    EXPECT_EQ(RowText(17, 5, 76), shown.substr(72, 72));
    EXPECT_EQ(RowText(17, 77, 77), " ");
}

// Each case agrees to one more question than the one before, then presses Esc. The last has no
// AUTOEXEC.BAT, which brings up the question about its drive.
TEST_F(InstallerTest, EscAtEachQuestionAbandonsWithAnEmptyMessage) {
    struct Case { const char* name; std::function<void(dos::ScriptMachine&)> keys; std::string autoexec; };
    const Case cases[] = {
        {"drive field", [](dos::ScriptMachine& s) { s.Keys("C").Key(kEsc); }, "PATH C:\\DOS\r\n"},
        {"create the directory", [](dos::ScriptMachine& s) { s.Keys("C").Key(kEnter).Key(kEsc); }, "PATH C:\\DOS\r\n"},
        {"add to the PATH",
         [](dos::ScriptMachine& s) { s.Keys("C").Key(kEnter).Key(kEnter).Key(kEsc); }, "PATH C:\\DOS\r\n"},
        {"drive of AUTOEXEC.BAT",
         [](dos::ScriptMachine& s) { s.Keys("C").Key(kEnter).Key(kEnter).Key(kEnter).Key(kEsc); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Machine(c.autoexec);
        // The keys are queued by a function because each round has its own script, which exists
        // only after `Start()`.
        c.keys(*script);
        EXPECT_EQ(Run(), 0);
        ExpectAbort("");
    }
}

TEST_F(InstallerTest, NonToTheCreationAbandons) {
    // The arrow moves from OUI to NON, and Enter then takes NON.
    script->Keys("C").Key(kEnter).Extended(kRight).Key(kEnter);
    EXPECT_EQ(Run(), 0);
    ExpectAbort("");
    EXPECT_FALSE(drives->Exists('C', "KORVANE"));
}

TEST_F(InstallerTest, AnUpgradeKeepsTheCatalogueSettingsAndPersonalDictionary) {
    // The final backslash does not hide the target: this element counts as `C:\KORVANE`, so the
    // PATH needs no change.
    Machine("PATH C:\\DOS;C:\\KORVANE\\\r\n");
    const std::map<std::string, std::string> kept = {
        {"KORVANE/KORVANE.IDX", std::string("KORVANE02\x02\x00\x01", 12) + "two disks"},
        {"KORVANE/ID_1/ID_1.IDX", "first disk's directory"},
        {"KORVANE/ID_2/ID_1.IDX", "second disk's directory"},
        {"KORVANE/KORVANE.DAT", "V 1.4\r\nsettings\r\n"},
        {"KORVANE/PERSO.DIC", "DICTIONNAIRE - V1.2 personal words"},
        {"KORVANE/KORVANE.EXE", "version 1"},
    };
    for (const auto& [below, bytes] : kept) drives->MakeFile('C', below, bytes);
    // With the directory already there, the run goes on to the list of what will be kept and stops
    // at that screen.
    script->Keys("C").Key(kEnter).Key(kEnter);   // OUI to "Ce chemin existe déjà"
    script->Idle(2);
    try {
        Run();
    } catch (const dos::ScriptEnded&) {
    }
    EXPECT_NE(FindOnRow(23, std::string("Seront conservés : KORVANE.IDX, KORVANE.DAT, PERSO.DIC et les dossiers ID_"_cp)),
              0);

    // The second run starts from new drives, so the old files are laid down again. Its third Enter
    // accepts the list at which the first run stopped.
    Start();
    Machine("PATH C:\\DOS;C:\\KORVANE\\\r\n");
    for (const auto& [below, bytes] : kept) drives->MakeFile('C', below, bytes);
    script->Keys("C").Key(kEnter).Key(kEnter).Key(kEnter);
    EXPECT_EQ(Run(), 0);   // no PATH question: the PATH holds the target already
    for (const auto& [below, bytes] : kept) {
        // The program file is in the list only as an old version to be replaced, so it is checked
        // separately.
        if (below.ends_with(".EXE")) continue;
        EXPECT_EQ(Read(below), bytes) << below;
    }
    EXPECT_EQ(Read("KORVANE/KORVANE.EXE"), "version 2 of KORVANE.EXE");
    EXPECT_EQ(Read("AUTOEXEC.BAT"), "PATH C:\\DOS;C:\\KORVANE\\\r\n");
    // No backup means AUTOEXEC.BAT was not rewritten at all, rather than rewritten with the same
    // text.
    EXPECT_FALSE(drives->Exists('C', "AUTOEXEC.BAK"));
    EXPECT_EQ(RowText(1, 1, 21), std::string("Intallation terminée."_cp));
}

TEST_F(InstallerTest, AMissingFileStopsAfterTheFiveBeforeIt) {
    fs::remove(drives->Host('A', "KORVREAD.COM"));
    ToTheCopy();
    EXPECT_EQ(Run(), 0);
    ExpectAbort("Impossible de copier le fichier \"KORVREAD.COM\". ");
    for (size_t i = 0; i < installer::kPackageFiles.size(); ++i)
        EXPECT_EQ(drives->Exists('C', "KORVANE/" + std::string(installer::kPackageFiles[i])), i < 5);
    // The copy comes before the PATH question, so a failed copy leaves AUTOEXEC.BAT untouched.
    EXPECT_EQ(Read("AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
}

TEST_F(InstallerTest, BadTargetsAbortWithTheirMessage) {
    // A drive the machine does not map.
    ToTheCopy("Q");
    EXPECT_EQ(Run(), 0);
    ExpectAbort("Impossible de créer le chemin \"Q:\\KORVANE\". "_cp.data());

    // A read-only drive, without and with the directory.
    Start();
    Machine("PATH C:\\DOS\r\n", "C");
    ToTheCopy();
    EXPECT_EQ(Run(), 0);
    ExpectAbort("Impossible de créer le chemin \"C:\\KORVANE\". "_cp.data());

    Start();
    Machine("PATH C:\\DOS\r\n", "C");
    drives->MakeDir('C', "KORVANE");
    // One Enter more than `ToTheCopy()` sends, since an existing directory brings the extra screen
    // of an upgrade.
    script->Keys("C").Key(kEnter).Key(kEnter).Key(kEnter);
    EXPECT_EQ(Run(), 0);
    ExpectAbort("Impossible de copier le fichier \"KORVANE.EXE\". ");
    EXPECT_FALSE(drives->Exists('C', "KORVANE/KORVANE.EXE"));
}

TEST_F(InstallerTest, AFullDiskAbortsAtTheFileCutShort) {
    // Three blocks against a limit of one: the first block fits and the next write fails. The
    // limit counts for each file alone, so the short files before this one are still copied.
    drives->MakeFile('A', "KORV.DIC", std::string(3 * installer::kCopyBlock, 'd'));
    ToTheCopy();
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = installer::kCopyBlock;
    setrlimit(RLIMIT_FSIZE, &small);
    int code = Run();
    // Restored before any check, so that the test's own output is not held to the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(code, 0);
    ExpectAbort("Impossible de copier le fichier \"KORV.DIC\". ");
    EXPECT_FALSE(drives->Exists('C', "KORVANE/KORV.DIC"));
}

}  // namespace

// Cataloguing in a real terminal: the demo's sample CD catalogued from the
// command line, as its first start does, then browsed; a hostile disk
// catalogued without harm. The written files are read back with the
// independent reader of the layout.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "creation/layout_reader.h"
#include "demo_machine.h"
#include "steps.h"
#include "support/zip_writer.h"
#include "vterm_screen.h"

namespace fs = std::filesystem;
using e2e::Demo;
using e2e::Gone;
using e2e::Shows;
using e2e::TerminalSession;

namespace {

// One command-line creation: the creation screen, Return on its prompt, the
// main menu, then the way out with its confirmation.
void CreateFromCommandLine(const Demo& demo, const std::vector<std::string>& items, const std::string& seen) {
    TerminalSession s;
    ASSERT_TRUE(demo.Start(s, items));
    ASSERT_TRUE(Shows(s, seen)) << s.ScreenText();
    ASSERT_TRUE(Shows(s, "Indexation en cours")) << s.ScreenText();
    ASSERT_TRUE(Shows(s, "APPUYEZ SUR RETURN")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Quitter")) << s.ScreenText();
    e2e::QuitFromMenu(s, true, "\x1b");
}

std::vector<std::string> Names(const layout::DirectoryIndex& index) {
    std::vector<std::string> names;
    for (const auto& f : index.files) names.push_back(f.name);
    return names;
}

TEST(CreationEndToEnd, SampleCdCataloguedThenBrowsed) {
    Demo demo;
    ASSERT_TRUE(demo.ok);
    // The first start of ./run: the disk utilities from their files list.
    CreateFromCommandLine(demo, {"SHAREWARE_CD_1", "D:\\UTILS\\DISK", "D:\\UTILS\\DISK\\FILES.BBS", "34", "3"},
                          "Analyse et Tri en cours : [ 3 ]");
    // The arcade games, from a list that names none of them: each archive's
    // decompressor (ZIP, ARJ and LZH) gives its description.
    CreateFromCommandLine(demo, {"jeux", "D:\\GAMES\\ARCADE", "D:\\README.TXT", "80", "1"}, "TUNNELRX.LZH");

    layout::Catalogue cat = demo.Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.size(), 2u);
    EXPECT_EQ(cat.disks[0].title, "SHAREWARE_CD_1");
    EXPECT_EQ(cat.disks[0].label, "SHAREWAR");
    EXPECT_EQ(cat.disks[1].title, "JEUX");
    ASSERT_EQ(cat.disks[0].dirCount, 1);
    EXPECT_EQ(cat.disks[0].dirs[0].path, "D:\\UTILS\\DISK");
    EXPECT_EQ(cat.disks[0].total, 4);
    layout::DirectoryIndex utils = demo.Files(cat.disks[0], cat.disks[0].dirs[0]);
    ASSERT_TRUE(utils.ok);
    EXPECT_EQ(Names(utils), (std::vector<std::string>{"DSKTIDY.ZIP", "FASTFMT.ARJ", "SECTORED.LZH", "UNERASE.ZIP"}));
    EXPECT_EQ(utils.files[0].lines,
              (std::vector<std::string>{"Sorts directories, removes empty", "folders, lists the largest files."}));
    EXPECT_EQ(utils.files[0].size, fs::file_size(demo.Host("D/UTILS/DISK/DSKTIDY.ZIP")));
    // The archive the list does not name was unpacked for its description.
    EXPECT_EQ(utils.files[3].lines.at(0), "UNERASE 2.4 - Brings back files deleted");

    ASSERT_EQ(cat.disks[1].dirCount, 1);
    EXPECT_EQ(cat.disks[1].dirs[0].name, "ARCADE");
    layout::DirectoryIndex arcade = demo.Files(cat.disks[1], cat.disks[1].dirs[0]);
    ASSERT_EQ(Names(arcade), (std::vector<std::string>{"ASTROPOD.ZIP", "BLOKFALL.ARJ", "TUNNELRX.LZH"}));
    EXPECT_EQ(arcade.files[0].lines.at(0), "ASTRO POD v2.1 - Arcade space shooter.");
    EXPECT_EQ(arcade.files[1].lines.at(0), "BLOCK FALL 1.3 - Falling blocks game");
    EXPECT_EQ(arcade.files[2].lines.at(0), "TUNNEL RACER X v1.0 - Race through");
    EXPECT_EQ(arcade.files[2].lines.size(), 3u);

    // Browsing: the second disk, its directory, its archives and a description.
    TerminalSession s;
    ASSERT_TRUE(demo.Start(s));
    ASSERT_TRUE(Shows(s, "Quitter"));
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "SHAREWARE_CD_1")) << s.ScreenText();
    ASSERT_TRUE(Shows(s, "JEUX"));
    s.SendKeys("\x1b[B\r");
    ASSERT_TRUE(Shows(s, "GAMES\\ARCADE")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "BLOKFALL.ARJ")) << s.ScreenText();
    EXPECT_TRUE(Shows(s, "ASTRO POD v2.1 - Arcade space shooter.")) << s.ScreenText();
    s.Stop();

    for (const char* gone : {"FILE_ID.DIZ", "KORVAN1.$$$", "KORVAN2.$$$"})
        EXPECT_FALSE(fs::exists(demo.Host(std::string("C/KORVANE/") + gone))) << gone;
}

// Every path below the machine with its size, but the program's directory.
std::map<std::string, uintmax_t> Snapshot(const fs::path& base) {
    std::map<std::string, uintmax_t> files;
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator(); ++it) {
        std::string rel = fs::relative(it->path(), base).string();
        if (rel.starts_with("C/KORVANE/")) continue;
        files[rel] = it->is_regular_file() && !it->is_symlink() ? it->file_size() : 0;
    }
    return files;
}

TEST(CreationEndToEnd, HostileDiskCataloguedWithoutHarm) {
    Demo demo;
    ASSERT_TRUE(demo.ok);
    demo.AddDrive('E', "E");
    const std::string outside = demo.Host("OUTSIDE");
    fs::create_directories(outside);
    std::ofstream(demo.Host("secret.txt")) << "secret\n";
    auto put = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(demo.Host("E/EVIL/" + name), std::ios::binary) << bytes;
    };
    fs::create_directories(demo.Host("E/EVIL"));
    std::string longDiz;
    for (int i = 1; i <= 400; ++i) longDiz += "line " + std::to_string(i) + "\r\n";
    put("CLIMB.ZIP", zip_writer::Archive({{"../FILE_ID.DIZ", "up one\r\n"},
                                          {"../../../../../../tmp/FILE_ID.DIZ", "up many\r\n"},
                                          {outside + "/FILE_ID.DIZ", "absolute\r\n"},
                                          {"DOCS/file_id.diz", "the real one\r\n"}}));
    put("LINK.ZIP", zip_writer::Archive({{"FILE_ID.DIZ", demo.Host("secret.txt"), true}}));
    put("LONG.ZIP", zip_writer::Archive({{"FILE_ID.DIZ", longDiz}}));
    put("CORRUPT.ZIP", "PK\x03\x04 this is no archive at all");
    put("$(touch PWNED).ZIP", zip_writer::Archive({{"FILE_ID.DIZ", "dollar\r\n"}}));
    put("`touch PWNED2`.ZIP", zip_writer::Archive({{"FILE_ID.DIZ", "quotes\r\n"}}));
    put("LIST.TXT", "nothing listed\r\n");
    std::map<std::string, uintmax_t> before = Snapshot(demo.Base());

    CreateFromCommandLine(demo, {"HOSTILE", "E:\\EVIL", "E:\\EVIL\\LIST.TXT", "80", "1"}, "LONG.ZIP");

    EXPECT_EQ(Snapshot(demo.Base()), before);   // nothing written outside the program's directory
    layout::Catalogue cat = demo.Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.size(), 1u);
    ASSERT_EQ(cat.disks[0].dirCount, 1);
    layout::DirectoryIndex evil = demo.Files(cat.disks[0], cat.disks[0].dirs[0]);
    ASSERT_TRUE(evil.ok);
    ASSERT_EQ(evil.files.size(), 6u);
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& f : evil.files) lines[f.name] = f.lines;
    EXPECT_EQ(lines["CLIMB.ZIP"], std::vector<std::string>{"the real one"});
    EXPECT_EQ(lines["LINK.ZIP"], std::vector<std::string>{});
    EXPECT_EQ(lines["CORRUPT.ZIP"], std::vector<std::string>{});
    ASSERT_EQ(lines["LONG.ZIP"].size(), 255u);
    EXPECT_EQ(lines["LONG.ZIP"].back(), "line 255");
    std::vector<std::string> quoted;   // the two names with shell syntax, under their DOS aliases
    for (const auto& [name, text] : lines)
        if (!text.empty() && (text[0] == "dollar" || text[0] == "quotes")) quoted.push_back(text[0]);
    EXPECT_EQ(quoted.size(), 2u);

    for (const auto& entry : fs::recursive_directory_iterator(demo.Base())) {
        std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with("PWNED")) << entry.path();
    }
    std::vector<std::string> program;
    for (const auto& e : fs::directory_iterator(demo.Host("C/KORVANE"))) program.push_back(e.path().filename().string());
    for (const auto& name : program)
        EXPECT_TRUE(name.starts_with("ID_") || name.starts_with("KORV") || name.ends_with(".DIC") ||
                    name.ends_with(".HLP"))
            << name;
    EXPECT_FALSE(fs::exists("/tmp/FILE_ID.DIZ") && fs::file_size("/tmp/FILE_ID.DIZ") == 9);
}

// An archive whose members hold far more than they declare: the adapter
// stops each there, which the creation screen shows, and the description
// is the real one.
TEST(CreationEndToEnd, ArchiveThatLiesAboutItsSizesIsStoppedOnTheScreen) {
    Demo demo;
    ASSERT_TRUE(demo.ok);
    demo.AddDrive('E', "E");
    fs::create_directories(demo.Host("E/BOMB"));
    std::ofstream(demo.Host("E/BOMB/BOMB.ZIP"), std::ios::binary) << zip_writer::Archive({
        {"D1/FILE_ID.DIZ", std::string(3 << 20, '\0'), false, 0x5000, 0x1C8A, 10},
        {"FILE_ID.DIZ", "Bomb defused\r\n"},
    });
    std::ofstream(demo.Host("E/BOMB/LIST.TXT")) << "nothing listed\r\n";

    TerminalSession s;
    ASSERT_TRUE(demo.Start(s, {"BOMB", "E:\\BOMB", "E:\\BOMB\\LIST.TXT", "80", "1"}));
    ASSERT_TRUE(Shows(s, "Stopped: D1/FILE_ID.DIZ (holds more than the 10 bytes it declares)")) << s.ScreenText();
    ASSERT_TRUE(Shows(s, "APPUYEZ SUR RETURN")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Quitter")) << s.ScreenText();
    e2e::QuitFromMenu(s, true, "\x1b");

    layout::Catalogue cat = demo.Index();
    ASSERT_TRUE(cat.ok);
    layout::DirectoryIndex bomb = demo.Files(cat.disks.at(0), cat.disks.at(0).dirs.at(0));
    ASSERT_EQ(bomb.files.size(), 1u);
    EXPECT_EQ(bomb.files[0].lines, std::vector<std::string>{"Bomb defused"});
}

// The check of a directory against its list looks for a key after every
// archive; those looks must not wait as an idle screen's polls do.
TEST(CreationEndToEnd, ALongListIsCheckedWithoutStallingOnEachArchive) {
    Demo demo;
    ASSERT_TRUE(demo.ok);
    fs::create_directories(demo.Host("C/MANY"));
    std::ofstream list(demo.Host("C/MANY/FILES.BBS"));
    for (int i = 100; i < 300; ++i) {
        fs::copy_file(demo.Host("D/UTILS/DISK/DSKTIDY.ZIP"), demo.Host("C/MANY/A" + std::to_string(i) + ".ZIP"));
        list << "A" << i << ".ZIP  archive number " << i << "\r\n";
    }
    list.close();
    TerminalSession s;
    ASSERT_TRUE(demo.Start(s, {"many", "C:\\MANY", "C:\\MANY\\FILES.BBS", "15", "1"}));
    ASSERT_TRUE(Shows(s, "Indexation en cours     : [ 200 ]")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Quitter")) << s.ScreenText();
    layout::Catalogue cat = demo.Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.size(), 1u);
    EXPECT_EQ(cat.disks[0].total, 200);
}

// A process that has ended but that no parent has reaped yet: where the
// program that started it ended first, the one who inherits it may take its time.
bool Zombie(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// A decompressor that never ends and leaves a child behind: Esc asks, a
// confirmed stop ends both and the creation; SIGTERM to the program ends both too.
TEST(CreationEndToEnd, AHangingDecompressorIsStoppedWithWhatItStarted) {
    for (bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "Esc");
        Demo demo;
        ASSERT_TRUE(demo.ok);
        const std::string pids = demo.Host("pids.txt");
        const std::string tool = demo.Host("C/DOS/PKUNZIP.EXE");
        fs::remove(tool);
        std::ofstream(tool) << "#!/bin/sh\nsleep 100000 &\necho $! >> " << pids << "\necho $$ >> " << pids
                            << "\nexec sleep 100000\n";
        fs::permissions(tool, fs::perms::owner_all);
        TerminalSession s;
        ASSERT_TRUE(demo.Start(s, {"jeux", "D:\\GAMES\\ARCADE", "D:\\README.TXT", "80", "1"}));
        auto started = [&] {
            std::ifstream in(pids);
            int lines = 0;
            for (std::string line; std::getline(in, line);) ++lines;
            return lines == 2;
        };
        for (int i = 0; i < 1000 && !started(); ++i) usleep(10'000);
        ASSERT_TRUE(started()) << s.ScreenText();
        if (bySignal) {
            s.Signal(SIGTERM);
            ASSERT_TRUE(s.WaitForExit());
            EXPECT_EQ(s.ExitCode(), 128 + SIGTERM);
        } else {
            s.SendKeys("\x1b");
            ASSERT_TRUE(Shows(s, "Annulez ou confirmez l'arrêt")) << s.ScreenText();
            s.SendKeys("\r");
            ASSERT_TRUE(Gone(s, "Annulez ou confirmez l'arrêt")) << s.ScreenText();
        }
        std::ifstream in(pids);
        for (pid_t pid; in >> pid;) {
            bool ended = false;
            for (int i = 0; i < 300 && !ended; ++i, usleep(10'000)) ended = kill(pid, 0) != 0 || Zombie(pid);
            EXPECT_TRUE(ended) << pid;
        }
        if (!bySignal) {
            EXPECT_EQ(s.ScreenText().find("BLOKFALL.ARJ"), std::string::npos) << "the creation went on";
            s.Stop();
        }
    }
}

}  // namespace

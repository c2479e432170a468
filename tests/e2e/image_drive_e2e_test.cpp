// The sample CD as an ISO 9660 image in the machine file instead of a
// directory: catalogued by a full analysis into the same catalogue bytes, its
// archives unpacked and copied from the image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "demo_machine.h"
#include "steps.h"
#include "vterm_screen.h"

namespace {

namespace fs = std::filesystem;
using e2e::Demo;
using e2e::Shows;
using e2e::TerminalSession;
using e2e::VirtualTerminal;

// The demo's D: made an image of itself; the directory it came from taken away.
void MakeDriveAnImage(const Demo& demo) {
    const std::string image = demo.Host("CD.ISO");
    // The volume name given with -V is what the creation tree shows and what the test later
    // expects as the disk's label.
    const std::string make = "xorriso -as mkisofs -R -J -V SHAREWARE01 -o '" + image + "' '" + demo.Host("D") +
                             "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    // With the directory renamed, D: can only be served from the image. The renamed tree stays as
    // the reference for the copied archive's bytes and date.
    fs::rename(demo.Host("D"), demo.Host("D.gone"));
    std::ifstream in(demo.Host("korvane.conf"));
    std::stringstream conf;
    // Only the line starting with "D:" changes, its path becoming that of CD.ISO; the other drives
    // are written back as they were.
    for (std::string line; std::getline(in, line);)
        conf << (line.rfind("D:", 0) == 0 ? "D:    " + image : line) << "\n";
    // The whole file is in memory by now, as the next statement truncates it on opening.
    in.close();
    std::ofstream(demo.Host("korvane.conf")) << conf.str();
}

// [C]réation of the whole of D: with a full analysis.
void CatalogueWholeDrive(const Demo& demo) {
    TerminalSession s;
    ASSERT_TRUE(demo.Start(s));
    ASSERT_TRUE(Shows(s, "Quitter"));
    e2e::OpenCreationTreeOfD(s);
    ASSERT_TRUE(Shows(s, "SHAREWARE01")) << s.ScreenText();
    // Home goes to the top of the tree, the root of D:, so that Return takes the whole drive and
    // not one directory.
    s.SendKeys("\x1b[H\r");
    ASSERT_TRUE(Shows(s, "Donnez un nom au disque")) << s.ScreenText();
    // "cd" and Return give the disk its title, then Alt+N chooses the full analysis.
    s.SendKeys("cd\r\x1bn");
    ASSERT_TRUE(Shows(s, "(*) Analyse complète")) << s.ScreenText();
    s.SendKeys("\r");
    // The callback rereads the index from disk to follow progress. Four directories are expected:
    // GAMES\ARCADE, GAMES\PUZZLE, TEXT and UTILS\DISK, the ones that hold archives.
    EXPECT_EQ(e2e::ContinueCreationToMenu(s, [&] { return DirectoriesRecorded(demo); }), 4);
    s.Stop();
}

// The main index followed by each entry of the disk's folder as name and contents, so that a
// renamed file shows up as a difference just as a changed byte does.
std::string Catalogue(const Demo& demo) {
    std::string all = layout::Slurp(demo.Host("C/KORVANE/KORVANE.IDX"));
    for (const auto& e : fs::recursive_directory_iterator(demo.Host("C/KORVANE/ID_1")))
        all += e.path().filename().string() + ":" + layout::Slurp(e.path().string());
    return all;
}

TEST(ImageDriveEndToEnd, CataloguedAsTheSameTreeThenUnpackedAndCopied) {
    Demo directory, image;
    ASSERT_TRUE(directory.ok && image.ok);
    // Only this machine is converted, and before its first start; the other keeps D: as a
    // directory for comparison.
    MakeDriveAnImage(image);
    CatalogueWholeDrive(directory);
    CatalogueWholeDrive(image);
    const layout::Catalogue cat = image.Index();
    ASSERT_TRUE(cat.ok);
    ASSERT_EQ(cat.disks.size(), 1u);
    EXPECT_EQ(cat.disks[0].label, "SHAREWARE01");
    EXPECT_EQ(cat.disks[0].dirCount, 4);
    EXPECT_EQ(Catalogue(image), Catalogue(directory));

    TerminalSession s;
    ASSERT_TRUE(image.Start(s));
    ASSERT_TRUE(Shows(s, "Quitter"));
    // Three Returns lead from the menu through the disk and directory lists to the files of the
    // first directory.
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Idx")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "GAMES\\ARCADE")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "ASTROPOD.ZIP")) << s.ScreenText();
    s.SendKeys("\n");         // ASTROPOD marked, the cursor on BLOKFALL
    // The literal is split because d is a hexadecimal digit: "\x1bd" would be read as a single
    // escape.
    s.SendKeys("\x1b" "d");   // [D]écompacter
    ASSERT_TRUE(Shows(s, "DECOMPRESSION")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "APPUYEZ SUR RETURN")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Chercher")) << s.ScreenText();
    EXPECT_TRUE(fs::exists(image.Host("C/TEMP/ASTROPOD/ASTROPOD.EXE"))) << s.ScreenText();

    // Without marks the copy takes the file under the cursor, BLOKFALL; with ASTROPOD still marked
    // it would not be that one.
    s.SendKeys("\x1b[3~");    // the marks cleared
    ASSERT_TRUE(Shows(s, "Confirmez")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(e2e::Gone(s, "Confirmez")) << s.ScreenText();
    s.SendKeys("\x1bo");      // C[o]pier
    ASSERT_TRUE(Shows(s, "COPIE")) << s.ScreenText();
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "APPUYEZ SUR RETURN")) << s.ScreenText();

    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "Chercher")) << s.ScreenText();
    s.Stop();
    const std::string copy = image.Host("C/TEMP/BLOKFALL/BLOKFALL.ARJ");
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(layout::Slurp(copy), layout::Slurp(image.Host("D.gone/GAMES/ARCADE/BLOKFALL.ARJ")));
    // The date has to survive both the making of the image and the copy out of it.
    EXPECT_EQ(fs::last_write_time(copy), fs::last_write_time(image.Host("D.gone/GAMES/ARCADE/BLOKFALL.ARJ")));
}

}  // namespace

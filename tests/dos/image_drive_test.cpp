// CD images as drives: built with xorriso from a small tree, or byte by byte
// for the damaged cases, then read through the DOS file services.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "dos/dir_identity.h"
#include "dos/drives.h"
#include "dos/exec.h"
#include "dos/files.h"
#include "dos/script.h"
#include "iso_builder.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::IsoBuilder;

void Write(const fs::path& p, const std::string& bytes, time_t mtime = 795176400) {   // 1995-03-14 10:20 UTC
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    utimbuf t{mtime, mtime};
    utime(p.c_str(), &t);
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// name -> "attr size date time" of every entry below a DOS directory, recursively.
void Listing(const std::string& dir, const std::string& below, std::map<std::string, std::string>& out) {
    dos::DirSearch s;
    for (int err = s.First(dir + "\\*.*", dos::kAttrDirectory | dos::kAttrHidden); err == dos::kOk; err = s.Next()) {
        const dos::SearchRec& f = s.Found();
        if (f.name == "." || f.name == "..") continue;
        out[below + f.name] = std::to_string(f.attr & ~dos::kAttrReadOnly) + " " + std::to_string(f.size) + " " +
                              std::to_string(f.date) + " " + std::to_string(f.time / 2 * 2);
        if (f.attr & dos::kAttrDirectory) Listing(dir + "\\" + f.name, below + f.name + "\\", out);
    }
}

class ImageDrive : public ::testing::Test {
protected:
    fs::path base = testing_support::MakeTempDir("korv-image");
    fs::path tree = base / "tree";
    void SetUp() override {
        Write(tree / "README.TXT", "hello\r\n");
        Write(tree / "Long name.txt", "a long name");
        Write(tree / "GAMES" / "ARCADE" / "ASTROPOD.ZIP", std::string(5000, 'z'), 800000000);
        Write(tree / "GAMES" / "ARCADE" / "BLOKFALL.ARJ", "arj");
        fs::create_directories(tree / "EMPTY");
    }
    void TearDown() override {
        dos::SetDriveMap({});
        fs::remove_all(base);
    }
    // xorriso's image of the tree with the given options; its path.
    fs::path MakeImage(const std::string& name, const std::string& options) {
        fs::path image = base / name;
        std::string command = "xorriso -as mkisofs " + options + " -V SHAREWARE01 -o '" + image.string() + "' '" +
                              tree.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return image;
    }
    void MapImageAndTree(const fs::path& image) {
        dos::SetDriveMap({{.letter = 'C', .root = (base / "C").string()},
                          {.letter = 'D', .root = image.string()},
                          {.letter = 'E', .root = tree.string(), .label = "SHAREWARE01", .readOnly = true}});
    }
};

TEST_F(ImageDrive, RockRidgeAndJolietImagesListAsTheirTree) {
    fs::create_directories(base / "C");
    for (const char* options : {"-R", "-J", "-R -J"}) {
        MapImageAndTree(MakeImage("disc.iso", options));
        std::map<std::string, std::string> image, directory;
        Listing("D:", "", image);
        Listing("E:", "", directory);
        EXPECT_EQ(image, directory) << options;
        EXPECT_TRUE(image.count("LONGNA~1.TXT")) << options;
        EXPECT_EQ(dos::DriveLabel('D'), dos::DriveLabel('E')) << options;
        EXPECT_EQ(dos::DriveLabel('D'), "SHAREWAR.E01");
        fs::remove(base / "disc.iso");
    }
}

TEST_F(ImageDrive, FilesReadAsStoredAndNothingIsWritten) {
    fs::create_directories(base / "C");
    MapImageAndTree(MakeImage("plain.iso", ""));   // level-1 names
    std::string text;
    ASSERT_EQ(dos::ReadWholeFile("D:\\GAMES\\ARCADE\\ASTROPOD.ZIP", text), dos::kOk);
    EXPECT_EQ(text, std::string(5000, 'z'));
    ASSERT_EQ(dos::ChangeDirectory("D:\\GAMES"), dos::kOk);
    ASSERT_EQ(dos::SetCurrentDrive('D'), dos::kOk);
    ASSERT_EQ(dos::ReadWholeFile("ARCADE\\blokfall.arj", text), dos::kOk);
    EXPECT_EQ(text, "arj");
    uint8_t attr = 0;
    ASSERT_EQ(dos::GetAttributes("D:\\README.TXT", attr), dos::kOk);
    EXPECT_TRUE(attr & dos::kAttrReadOnly);

    dos::File f;
    EXPECT_EQ(f.Create("D:\\NEW.TXT"), dos::kErrAccessDenied);
    EXPECT_EQ(f.Open("D:\\README.TXT", dos::OpenMode::ReadWrite), dos::kErrAccessDenied);
    EXPECT_EQ(dos::MakeDirectory("D:\\NEWDIR"), dos::kErrAccessDenied);
    EXPECT_EQ(dos::DeleteFile("D:\\README.TXT"), dos::kErrAccessDenied);
    EXPECT_EQ(f.Open("D:\\GAMES", dos::OpenMode::Read), dos::kErrAccessDenied);
    EXPECT_NE(f.Open("D:\\NOTHERE.TXT", dos::OpenMode::Read), dos::kOk);
}

// A child gets a host copy of an image file, dated as in the image, and the
// copy is gone once the child has ended, whatever its exit code.
TEST_F(ImageDrive, ChildProgramsGetHostCopiesRemovedAfterwards) {
    Write(base / "C" / "TOOLS" / "COPY.SH", "#!/bin/sh\ncp -p \"$1\" \"$2\"\nexit $3\n");
    fs::permissions(base / "C" / "TOOLS" / "COPY.SH", fs::perms::owner_all);
    fs::create_directories(base / "C" / "OUT");
    const fs::path temp = base / "tmp";
    fs::create_directories(temp);
    setenv("TMPDIR", temp.c_str(), 1);
    // Bytes that tell each 256 KB piece of the copy from the next.
    std::string big(600001, '\0');
    for (size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>(k * 7 + k / 4096);
    Write(tree / "BIG.ZIP", big);
    Write(tree / "GAMES" / "README.TXT", "the games");
    MapImageAndTree(MakeImage("disc.iso", "-R"));
    dos::UseScript();
    EXPECT_EQ(dos::RunChild("C:\\TOOLS\\COPY.SH", "D:\\BIG.ZIP C:\\OUT\\BIG.ZIP 0"), 0);
    EXPECT_TRUE(Slurp(base / "C" / "OUT" / "BIG.ZIP") == big) << "the copy holds every byte";
    for (int code : {0, 3}) {
        EXPECT_EQ(dos::RunChild("C:\\TOOLS\\COPY.SH", "D:\\GAMES\\ARCADE\\ASTROPOD.ZIP C:\\OUT\\A.ZIP " +
                                                          std::to_string(code)),
                  code);
        EXPECT_EQ(Slurp(base / "C" / "OUT" / "A.ZIP"), std::string(5000, 'z'));
        struct stat st{};
        ASSERT_EQ(stat((base / "C" / "OUT" / "A.ZIP").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, 800000000);
        EXPECT_TRUE(fs::is_empty(temp)) << "the copy is removed";
    }
    // Two files of one name, each its own copy.
    Write(base / "C" / "TOOLS" / "JOIN.SH", "#!/bin/sh\ncat \"$1\" \"$2\" > \"$3\"\n");
    fs::permissions(base / "C" / "TOOLS" / "JOIN.SH", fs::perms::owner_all);
    EXPECT_EQ(dos::RunChild("C:\\TOOLS\\JOIN.SH", "D:\\README.TXT D:\\GAMES\\README.TXT C:\\OUT\\BOTH.TXT"), 0);
    EXPECT_EQ(Slurp(base / "C" / "OUT" / "BOTH.TXT"), "hello\r\nthe games");
    EXPECT_TRUE(fs::is_empty(temp)) << "the copies are removed";
    unsetenv("TMPDIR");
}

TEST_F(ImageDrive, DamagedImagesReadWhatTheyCan) {
    fs::create_directories(base / "C");
    IsoBuilder iso("BROKEN");
    const std::string rr = "SP\x07\x01\xBE\xEF\x00";
    iso.Directory(IsoBuilder::kRoot, IsoBuilder::kRoot,
                  {IsoBuilder::Record(19, 2048, true, "LOOP"),
                   IsoBuilder::Record(IsoBuilder::kRoot, 2048, true, "BACK"),            // loops to the root
                   IsoBuilder::Record(900000, 4096, false, "FAR.ZIP;1"),                  // past the end
                   IsoBuilder::Record(20, 99999, false, "CUT.TXT;1"),                     // cut short
                   IsoBuilder::Record(20, 3, false, "X;1", IsoBuilder::NameEntry("ctl\x01name.txt")),
                   IsoBuilder::Record(20, 3, false, "Y;1", IsoBuilder::NameEntry("a/b"))},
                  rr);
    iso.Directory(19, IsoBuilder::kRoot, {IsoBuilder::Record(19, 2048, true, "SELF")});
    iso.Put(20, "abc");
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(base / name, std::ios::binary) << bytes;
        return (base / name).string();
    };
    dos::SetDriveMap({{.letter = 'C', .root = (base / "C").string()},
                      {.letter = 'D', .root = write("broken.iso", iso.Bytes())},
                      {.letter = 'E', .root = write("cut.iso", iso.Bytes().substr(0, 17 * 2048 + 100))},
                      {.letter = 'F', .root = write("notiso.iso", std::string(40000, 'x'))}});

    std::map<std::string, std::string> seen;
    dos::DirSearch s;
    for (int err = s.First("D:\\*.*", dos::kAttrDirectory); err == dos::kOk; err = s.Next()) seen[s.Found().name] = "";
    EXPECT_TRUE(seen.count("LOOP") && seen.count("BACK") && seen.count("FAR.ZIP") && seen.count("CUT.TXT"));
    for (const auto& [name, unused] : seen)
        for (unsigned char c : name) EXPECT_GE(c, 0x20) << "no control code in a DOS name";
    EXPECT_EQ(seen.size(), 6u);

    dos::DirIdentity root, back, loop, self;
    ASSERT_TRUE(dos::IdentifyDirectory("D:\\", root));
    ASSERT_TRUE(dos::IdentifyDirectory("D:\\BACK", back));
    ASSERT_TRUE(dos::IdentifyDirectory("D:\\LOOP", loop));
    ASSERT_TRUE(dos::IdentifyDirectory("D:\\LOOP\\SELF", self));
    EXPECT_EQ(root, back) << "a walk knows it is back in the root";
    EXPECT_EQ(loop, self);

    std::string text;
    EXPECT_NE(dos::ReadWholeFile("D:\\FAR.ZIP", text), dos::kOk);
    EXPECT_EQ(dos::ReadWholeFile("D:\\CUT.TXT", text), dos::kOk);
    EXPECT_EQ(text.substr(0, 3), "abc");

    EXPECT_EQ(dos::DriveLabel('E'), "BROKEN");
    EXPECT_NE(s.First("E:\\*.*", dos::kAttrDirectory), dos::kOk) << "the root lies past the end of the cut image";
    EXPECT_EQ(s.First("F:\\*.*", dos::kAttrDirectory), dos::kErrNotReady) << "a file that is no image is no drive";
}

}  // namespace

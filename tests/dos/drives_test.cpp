#include "dos/drives.h"
#include "dos/volume_label.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "dos/files.h"
#include "support/temp_drives.h"

namespace {

using testing_support::TempDrives;

TEST(DosDrives, MachineFileNamesDrivesPrinterVideoAndSpeaker) {
    auto m = dos::ParseMachineFile(R"(# the machine
C:    ~/.local/share/korvane/C
D:    /media/cdrom          label=auto   # the CD-ROM
e: "disc images/one" readonly label=Shareware_Collection
Z:    /
c:    ~                     # a later line for the same drive wins
LPT1: |lpr -P office
VIDEO: mono
BEEP:  off
nonsense line
)", "/home/u", "/etc/korv");
    ASSERT_EQ(m.drives.size(), 4u);
    EXPECT_EQ(m.drives[0].letter, 'D');
    EXPECT_EQ(m.drives[0].root, "/media/cdrom");
    EXPECT_TRUE(m.drives[0].autoLabel);
    EXPECT_EQ(m.drives[1].root, "/etc/korv/disc images/one");
    EXPECT_TRUE(m.drives[1].readOnly);
    EXPECT_EQ(m.drives[1].label, "SHAREWARE_C");
    EXPECT_EQ(m.drives[2].root, "/");
    EXPECT_EQ(m.drives[3].letter, 'C');
    EXPECT_EQ(m.drives[3].root, "/home/u");
    EXPECT_EQ(m.printerCommand, "lpr -P office");
    EXPECT_EQ(m.video, dos::VideoChoice::Mono);
    EXPECT_FALSE(m.beep);

    auto f = dos::ParseMachineFile("LPT1: ~/printer.txt\nVIDEO: colour\n", "/home/u", "/etc");
    EXPECT_EQ(f.printerFile, "/home/u/printer.txt");
    EXPECT_EQ(f.printerCommand, "");
    EXPECT_EQ(f.video, dos::VideoChoice::Colour);
    EXPECT_TRUE(f.beep);
}

TEST(DosDrives, TheMachineFileIsFoundThroughTheEnvironment) {
    TempDrives drives;
    std::string conf = drives.Host('C', "korvane.conf");
    drives.MakeFile('C', "korvane.conf", "C: disk\nVIDEO: mono\n");
    drives.MakeDir('C', "disk/KORVANE");
    setenv("KORVANE_CONF", conf.c_str(), 1);
    EXPECT_EQ(dos::MachineFilePath(), conf);
    dos::LoadMachine();
    unsetenv("KORVANE_CONF");
    EXPECT_EQ(dos::MachineConfig().video, dos::VideoChoice::Mono);
    EXPECT_EQ(dos::HostPath("C:\\KORVANE"), std::filesystem::canonical(drives.Host('C', "disk/KORVANE")).string());

    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(dos::MachineFilePath(), "/xdg/korvane/korvane.conf");
    unsetenv("XDG_CONFIG_HOME");
}

// In a child process whose address space is capped (where no sanitizer
// reserves its own), so that a reader taking the whole file dies there.
template <typename Body>
void InCappedChild(Body body) {
    auto run = [&] {
#if !defined(__SANITIZE_ADDRESS__)
        rlimit cap{256u << 20, 256u << 20};
        setrlimit(RLIMIT_AS, &cap);
#endif
        std::exit(body() ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(DosDrives, TheMachineFileIsReadNoFurtherThanItsFirstMegabyte) {
    TempDrives drives;
    drives.MakeDir('C', "disk");
    std::string conf = drives.Host('C', "huge.conf");
    {
        std::ofstream out(conf, std::ios::binary);
        out << "C: disk\nVIDEO: mono\n";
        out.seekp(512u << 20);
        out << "\nBEEP: off\n";
        out.seekp((1u << 30) - 1);
        out << '\n';
    }
    for (const std::string& path : {conf, std::string("/dev/zero")}) {
        setenv("KORVANE_CONF", path.c_str(), 1);
        InCappedChild([&] {
            setenv("HOME", drives.Host('C').c_str(), 1);
            dos::LoadMachine();
            const auto& m = dos::MachineConfig();
            if (path == "/dev/zero") return m.drives.size() == 2 && m.beep;
            return m.video == dos::VideoChoice::Mono && m.beep && m.drives.size() == 1;
        });
    }
    unsetenv("KORVANE_CONF");
}

TEST(DosDrives, StartsAtTheDeepestDriveHoldingTheWorkingDirectory) {
    TempDrives drives;
    drives.MakeDir('C', "cd/Files/Games");
    char old[PATH_MAX];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(drives.Host('C', "cd/Files/Games").c_str()), 0);
    dos::LoadMachineFile("C: " + drives.Host('C') + "\nD: " + drives.Host('C', "cd") + "\nZ: /\n");
    EXPECT_EQ(dos::CurrentDrive(), 'D');
    EXPECT_EQ(dos::CurrentDirectory(), "D:\\FILES\\GAMES");
    EXPECT_EQ(dos::CurrentDirectory('C'), "C:\\");
    dos::LoadMachineFile("C: " + drives.Host('C', "cd/Files/Games/x") + "\n");   // outside: C: at its root
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\");
    ASSERT_EQ(chdir(old), 0);
}

TEST(DosDrives, HostPathsSeenThroughTheMap) {
    TempDrives drives("CD");
    drives.MakeFile('D', "Long Directory/file.txt");
    std::string real = std::filesystem::canonical(drives.Host('D', "Long Directory/file.txt")).string();
    EXPECT_EQ(dos::DosPathOfHost(real), "D:\\LONGDI~1\\FILE.TXT");
    EXPECT_EQ(dos::HostPath("D:\\LONGDI~1\\FILE.TXT"), real);
    EXPECT_EQ(dos::DosPathOfHost("/"), "");
    EXPECT_EQ(dos::ProgramPath(), "");   // the test program lies on no drive

    dos::LoadMachineFile("Z: /\n");
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string program = dos::ProgramPath();
    EXPECT_TRUE(program.starts_with("Z:\\")) << program;
    EXPECT_EQ(dos::HostPath(program), std::string(exe, static_cast<size_t>(n)));
    if (std::filesystem::is_symlink("/bin") && std::filesystem::exists("/bin/sh")) {
        EXPECT_EQ(dos::DosPathOfHost("/bin/sh"), "Z:\\BIN\\SH");   // as named, not through the link
    }
}

std::string IsoImage(const std::string& volumeId) {
    std::string image(17 * 2048, '\0');
    std::string pvd(2048, '\0');
    pvd[0] = 1;
    pvd.replace(1, 5, "CD001");
    pvd[6] = 1;
    std::string id = volumeId;
    id.resize(32, ' ');
    pvd.replace(40, 32, id);
    image.replace(16 * 2048, 2048, pvd);
    return image;
}

TEST(DosDrives, VolumeLabels) {
    TempDrives drives;
    drives.MakeFile('C', "disc.iso", IsoImage("Shareware_1995"));
    drives.MakeFile('C', "short.iso", IsoImage("CD95"));
    drives.MakeFile('C', "plain.bin", std::string(40000, 'x'));
    drives.MakeFile('C', "tiny.bin", "x");
    EXPECT_EQ(dos::ReadIsoVolumeId(drives.Host('C', "disc.iso")), "SHAREWARE_1");
    EXPECT_EQ(dos::ReadIsoVolumeId(drives.Host('C', "short.iso")), "CD95");
    EXPECT_EQ(dos::ReadIsoVolumeId(drives.Host('C', "plain.bin")), "");
    EXPECT_EQ(dos::ReadIsoVolumeId(drives.Host('C', "tiny.bin")), "");
    EXPECT_EQ(dos::ReadIsoVolumeId(drives.Host('C', "missing.iso")), "");

    dos::LoadMachineFile("C: " + drives.Host('C') + " label=Korvane\nD: " + drives.Host('C') +
                         " label=auto\nE: " + drives.Host('C') + " label=\"Shareware 1995\"\n");
    EXPECT_EQ(dos::DriveLabel('C'), "KORVANE");
    EXPECT_EQ(dos::DriveLabel('D'), "");             // not a mount point: no label
    EXPECT_EQ(dos::DriveLabel('E'), "SHAREWAR.E 1");  // as a search shows an 11-character label
}

}  // namespace

namespace {

TEST(DosDrives, TheDeviceMountedAtADirectoryComesFromMountinfo) {
    const char* mountinfo =
        "26 32 0:24 / /proc rw,relatime - proc proc rw\n"
        "40 32 11:0 / /media/cdrom ro,relatime - iso9660 /dev/sr0 ro\n"
        "41 32 7:0 / /mnt/my\\040disc ro - iso9660 /dev/loop0 ro\n"
        "42 40 7:1 / /media/cdrom ro - iso9660 /dev/loop1 ro\n";
    EXPECT_EQ(dos::MountSourceOf(mountinfo, "/mnt/my disc"), "/dev/loop0");
    EXPECT_EQ(dos::MountSourceOf(mountinfo, "/media/cdrom"), "/dev/loop1");   // mounted over: the top one
    EXPECT_EQ(dos::MountSourceOf(mountinfo, "/media"), "");
}

}  // namespace

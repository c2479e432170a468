// The built adapters run on small real archives made here: Info-ZIP zip and
// arj make theirs, the .LZH writer of tools/lzh the others.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "arj.h"
#include "arj_decode.h"
#include "child.h"
#include "lzh_writer.h"
#include "support/arj_writer.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace {

class Sandbox {
public:
    Sandbox() {
        root_ = testing_support::MakeTempDir("korv-tools");
    }
    ~Sandbox() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string Path(const std::string& rel = "") const { return rel.empty() ? root_.string() : (root_ / rel).string(); }
    void Write(const std::string& rel, const std::string& text) const {
        fs::create_directories(fs::path(Path(rel)).parent_path());
        std::ofstream(Path(rel), std::ios::binary) << text;
    }
    std::string Read(const std::string& rel) const {
        std::ifstream in(Path(rel), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every path below dir, relative and sorted, directories with a final "/".
    std::vector<std::string> Tree(const std::string& dir = "") const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(Path(dir))) {
            std::string rel = fs::relative(e.path(), Path(dir)).string();
            out.push_back(e.is_directory() && !e.is_symlink() ? rel + "/" : rel);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    fs::path root_;
};

struct Ran {
    int code;
    std::string said;
};

Ran RunIn(const std::string& dir, std::vector<std::string> argv) {
    char old[4096];
    EXPECT_NE(getcwd(old, sizeof old), nullptr);
    EXPECT_EQ(chdir(dir.c_str()), 0);
    Ran r;
    r.code = dostools::RunCaptured(argv, r.said, {});
    EXPECT_EQ(chdir(old), 0);
    return r;
}

Ran Tool(const std::string& dir, const std::string& exe, std::vector<std::string> args) {
    args.insert(args.begin(), std::string(DOSTOOLS_DIR) + "/" + exe);
    return RunIn(dir, args);
}

// Archives of the files below src (paths relative to it), as each format's
// adapter expects them.
struct Format {
    const char* exe;
    std::vector<std::string> params;
    const char* extension;
    std::function<void(const Sandbox&, const std::vector<std::string>&, const std::string&)> make;
};

void MakeWithTool(const Sandbox& box, std::vector<std::string> argv, const std::vector<std::string>& files) {
    argv[0] = dostools::FindProgram({argv[0]});
    ASSERT_FALSE(argv[0].empty()) << "archiver missing";
    argv.insert(argv.end(), files.begin(), files.end());
    Ran r = RunIn(box.Path("src"), argv);
    ASSERT_EQ(r.code, 0) << r.said;
}

// A file's time as DOS packs it: the date in the high word, the local time
// to two seconds in the low.
uint32_t DosDateTimeOf(const std::string& path) {
    struct stat st{};
    stat(path.c_str(), &st);
    struct tm t{};
    localtime_r(&st.st_mtime, &t);
    uint32_t date = static_cast<uint32_t>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
    uint32_t time = static_cast<uint32_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
    return date << 16 | time;
}

const Format kFormats[] = {
    {"PKUNZIP.EXE", {"-e", "-d", "-o"}, ".ZIP",
     [](const Sandbox& box, const std::vector<std::string>& files, const std::string& archive) {
         MakeWithTool(box, {"zip", "-q", "-y", archive}, files);
     }},
    {"ARJ.EXE", {"e", "-y"}, ".ARJ",
     [](const Sandbox& box, const std::vector<std::string>& files, const std::string& archive) {
         MakeWithTool(box, {"arj", "a", "-y", archive}, files);
     }},
    {"LHA.EXE", {"e", "-m", "-c"}, ".LZH",
     [](const Sandbox& box, const std::vector<std::string>& files, const std::string& archive) {
         std::vector<lzh::Member> members;
         for (const auto& f : files) {
             std::string name = f;
             for (char& c : name) if (c == '/') c = '\\';
             members.push_back({name, box.Read("src/" + f), DosDateTimeOf(box.Path("src/" + f))});
         }
         std::ofstream(archive, std::ios::binary) << lzh::StoredArchive(members);
     }},
};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(Adapters, ExtractNamedMemberWithoutItsPathWhateverItsCase) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.exe);
        Sandbox box;
        box.Write("src/DOCS/file_id.diz", "Astro Pod 2.1\r\nBlast the rocks.\r\n");
        box.Write("src/GAME.EXE", "MZ");
        std::string archive = box.Path(std::string("GAME") + f.extension);
        f.make(box, {"DOCS/file_id.diz", "GAME.EXE"}, archive);
        Ran r = Tool(box.Path(), f.exe, With(f.params, {archive, box.Path("out") + "/", "FILE_ID.DIZ"}));
        EXPECT_EQ(r.code, 0) << r.said;
        EXPECT_NE(r.said.find("Extracting: file_id.diz"), std::string::npos) << r.said;
        EXPECT_EQ(box.Tree("out"), std::vector<std::string>{"file_id.diz"});
        EXPECT_EQ(box.Read("out/file_id.diz"), "Astro Pod 2.1\r\nBlast the rocks.\r\n");
    }
}

TEST(Adapters, AnalysisLineExtractsDescriptionsIntoWorkingDirectory) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.exe);
        Sandbox box;
        box.Write("src/FILE_ID.DIZ", "Disk Tidy 1.0\r\n");
        box.Write("src/TIDY.COM", "x");
        box.Write("prog/KORVANE.DAT", "V 1.4\r\n");
        std::string archive = box.Path(std::string("TIDY") + f.extension);
        f.make(box, {"FILE_ID.DIZ", "TIDY.COM"}, archive);
        Ran r = Tool(box.Path("prog"), f.exe, With(f.params, {archive, "FILE_ID.DIZ", "DESC.SDI"}));
        EXPECT_EQ(r.code, 0) << r.said;
        EXPECT_EQ(box.Tree("prog"), (std::vector<std::string>{"FILE_ID.DIZ", "KORVANE.DAT"}));
        EXPECT_EQ(box.Read("prog/FILE_ID.DIZ"), "Disk Tidy 1.0\r\n");
    }
}

TEST(Adapters, WholeArchiveIntoNewDestinationKeepsPathsOnlyWhenAsked) {
    Sandbox box;
    box.Write("src/FILE_ID.DIZ", "d");
    box.Write("src/DOCS/README.TXT", "r");
    kFormats[0].make(box, {"FILE_ID.DIZ", "DOCS/README.TXT"}, box.Path("A.ZIP"));
    kFormats[1].make(box, {"FILE_ID.DIZ", "DOCS/README.TXT"}, box.Path("A.ARJ"));
    Ran r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", "-d", "-o", box.Path("A.ZIP"), box.Path("TEMP/A") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(box.Tree("TEMP/A"), (std::vector<std::string>{"DOCS/", "DOCS/README.TXT", "FILE_ID.DIZ"}));
    r = Tool(box.Path(), "ARJ.EXE", {"e", "-y", box.Path("A.ARJ"), box.Path("TEMP/B") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(box.Tree("TEMP/B"), (std::vector<std::string>{"FILE_ID.DIZ", "README.TXT"}));
}

TEST(Adapters, MembersThatWouldLeaveTheTargetAreRefused) {
    Sandbox box;
    std::string outside = box.Path("outside");
    std::vector<lzh::Member> members = {
        {"..\\EVIL.TXT", "evil", 0}, {outside + "/ABS.TXT", "abs", 0}, {"SUB\\..\\..\\E2.TXT", "e2", 0},
        {"C:\\DRIVE.TXT", "c", 0},   {"GOOD.TXT", "good", 0},
    };
    std::ofstream(box.Path("H.LZH"), std::ios::binary) << lzh::StoredArchive(members);
    fs::create_directories(box.Path("work/out"));
    Ran r = Tool(box.Path("work"), "LHA.EXE", {"e", "-m", "-c", box.Path("H.LZH"), box.Path("work/out") + "/"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_NE(r.said.find("Refused: ../EVIL.TXT"), std::string::npos) << r.said;
    EXPECT_EQ(box.Tree(), (std::vector<std::string>{"H.LZH", "work/", "work/out/", "work/out/GOOD.TXT"}));
}

TEST(Adapters, NamesFromTheArchiveCannotSendEscapeSequences) {
    Sandbox box;
    std::ofstream(box.Path("C.LZH"), std::ios::binary)
        << lzh::StoredArchive({{"A\x1b[31mRED.TXT", "x", 0}, {"GOOD.TXT", "good", 0}});
    fs::create_directories(box.Path("work/out"));
    Ran r = Tool(box.Path("work"), "LHA.EXE", {"e", "-m", "-c", box.Path("C.LZH"), box.Path("work/out") + "/"});
    EXPECT_EQ(r.said.find('\x1b'), std::string::npos) << r.said;
    EXPECT_NE(r.said.find("?[31mRED.TXT"), std::string::npos) << r.said;
}

TEST(Adapters, NamesWithC1ControlsArePrintedVisiblyAndNotExtracted) {
    const std::string clear = "A\xC2\x9B" "2JB.TXT", title = "T\xC2\x9D" "0;PWNED\xC2\x9C.TXT";
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.exe);
        Sandbox box;
        box.Write("src/" + clear, "x");
        box.Write("src/" + title, "y");
        box.Write("src/GOOD.TXT", "good");
        std::string archive = box.Path(std::string("C1") + f.extension);
        f.make(box, {clear, title, "GOOD.TXT"}, archive);
        Ran r = Tool(box.Path(), f.exe, With(f.params, {archive, box.Path("out") + "/"}));
        EXPECT_EQ(r.said.find("\xC2\x9B"), std::string::npos) << r.said;
        EXPECT_EQ(r.said.find("\xC2\x9D"), std::string::npos) << r.said;
        EXPECT_NE(r.said.find("Refused: A?2JB.TXT"), std::string::npos) << r.said;
        EXPECT_NE(r.said.find("Refused: T?0;PWNED?.TXT"), std::string::npos) << r.said;
        EXPECT_EQ(box.Tree("out"), std::vector<std::string>{"GOOD.TXT"});
    }
    Sandbox box;
    box.Write("cd/" + clear, "x");
    Ran r = Tool(box.Path(), "XCOPY.EXE", {"/Y", box.Path("cd/*.TXT"), box.Path("out") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(r.said.find("\xC2\x9B"), std::string::npos) << r.said;
    EXPECT_NE(r.said.find("A?2JB.TXT"), std::string::npos) << r.said;
}

TEST(Adapters, LinksAreRefused) {
    Sandbox box;
    box.Write("secret.txt", "secret");
    box.Write("src/GAME.EXE", "MZ");
    fs::create_directories(box.Path("src"));
    fs::create_symlink(box.Path("secret.txt"), box.Path("src/FILE_ID.DIZ"));
    kFormats[0].make(box, {"FILE_ID.DIZ", "GAME.EXE"}, box.Path("L.ZIP"));
    Ran r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", "-o", box.Path("L.ZIP"), box.Path("out") + "/", "FILE_ID.DIZ"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_NE(r.said.find("Refused: FILE_ID.DIZ (not a regular file)"), std::string::npos) << r.said;
    EXPECT_FALSE(fs::exists(fs::symlink_status(box.Path("out/FILE_ID.DIZ"))));
    // Every member: the plain file arrives, the link does not.
    r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", "-o", box.Path("L.ZIP"), box.Path("all") + "/"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_EQ(box.Tree("all"), std::vector<std::string>{"GAME.EXE"});
}

TEST(Adapters, OverwriteOnlyWhenAsked) {
    Sandbox box;
    box.Write("src/FILE_ID.DIZ", "new");
    box.Write("out/FILE_ID.DIZ", "old");
    kFormats[0].make(box, {"FILE_ID.DIZ"}, box.Path("A.ZIP"));
    Ran r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", box.Path("A.ZIP"), box.Path("out") + "/"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_EQ(box.Read("out/FILE_ID.DIZ"), "old");
    r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", "-o", box.Path("A.ZIP"), box.Path("out") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(box.Read("out/FILE_ID.DIZ"), "new");
    EXPECT_EQ(box.Tree("out"), std::vector<std::string>{"FILE_ID.DIZ"});
}

TEST(Adapters, MissingOrBrokenArchiveFails) {
    Sandbox box;
    box.Write("JUNK.ZIP", "this is no archive");
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.exe);
        Ran r = Tool(box.Path(), f.exe, With(f.params, {box.Path("NONE") + f.extension, box.Path("out") + "/"}));
        EXPECT_NE(r.code, 0) << r.said;
    }
    EXPECT_EQ(Tool(box.Path(), "PKUNZIP.EXE", {"-e", box.Path("NONE.ZIP")}).code, 9);
    Ran r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", "-o", box.Path("JUNK.ZIP"), box.Path("out") + "/"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_EQ(box.Tree(), std::vector<std::string>{"JUNK.ZIP"});
}

TEST(Adapters, ZipMembersThatAreNoPlainFileInsideAreRefused) {
    Sandbox box;
    std::ofstream(box.Path("H.ZIP"), std::ios::binary) << zip_writer::Archive({
        {"../FILE_ID.DIZ", "up"},
        {box.Path("FILE_ID.DIZ"), "absolute"},
        {"FILE_ID.DIZ", box.Path("secret"), true},
        {"DOCS/file_id.diz", "the real one\r\n"},
    });
    fs::create_directories(box.Path("prog"));
    Ran r = Tool(box.Path("prog"), "PKUNZIP.EXE", {"-e", "-d", "-o", box.Path("H.ZIP"), "FILE_ID.DIZ", "DESC.SDI"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_NE(r.said.find("Refused: ../FILE_ID.DIZ (path leaves the target directory)"), std::string::npos) << r.said;
    EXPECT_NE(r.said.find("Refused: FILE_ID.DIZ (not a regular file)"), std::string::npos) << r.said;
    EXPECT_EQ(box.Tree(), (std::vector<std::string>{"H.ZIP", "prog/", "prog/file_id.diz"}));
    EXPECT_EQ(box.Read("prog/file_id.diz"), "the real one\r\n");
}

TEST(Adapters, NamesDifferingOnlyInCaseLeaveOneFile) {
    Sandbox box;
    box.Write("prog/FILE_ID.DIZ", "stale");
    std::ofstream(box.Path("C.ZIP"), std::ios::binary)
        << zip_writer::Archive({{"FILE_ID.DIZ", "upper"}, {"SUB/file_id.diz", "lower"}});
    Ran r = Tool(box.Path("prog"), "PKUNZIP.EXE", {"-e", "-d", box.Path("C.ZIP"), "FILE_ID.DIZ"});
    EXPECT_NE(r.code, 0) << r.said;   // without -o nothing is replaced
    EXPECT_EQ(box.Tree("prog"), std::vector<std::string>{"FILE_ID.DIZ"});
    EXPECT_EQ(box.Read("prog/FILE_ID.DIZ"), "stale");
    r = Tool(box.Path("prog"), "PKUNZIP.EXE", {"-e", "-d", "-o", box.Path("C.ZIP"), "FILE_ID.DIZ"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(box.Tree("prog"), std::vector<std::string>{"file_id.diz"});   // the later member, as on DOS
    EXPECT_EQ(box.Read("prog/file_id.diz"), "lower");
}

TEST(Adapters, DamagedOrEncryptedZipGivesNothing) {
    Sandbox box;
    std::string whole = zip_writer::Archive({{"FILE_ID.DIZ", std::string(4000, 'd')}, {"B.TXT", "b"}});
    std::string damaged = whole;
    damaged[100] ^= 0x55;   // inside the first member's data: its CRC no longer matches
    std::ofstream(box.Path("D.ZIP"), std::ios::binary) << damaged;
    Ran r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", "-o", box.Path("D.ZIP"), box.Path("out") + "/", "FILE_ID.DIZ"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_FALSE(fs::exists(box.Path("out/FILE_ID.DIZ")));
    std::ofstream(box.Path("T.ZIP"), std::ios::binary) << whole.substr(0, whole.size() / 2);
    r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", "-o", box.Path("T.ZIP"), box.Path("out") + "/", "FILE_ID.DIZ"});
    EXPECT_NE(r.code, 0) << r.said;

    box.Write("src/FILE_ID.DIZ", "secret");
    MakeWithTool(box, {"zip", "-q", "-P", "pw", box.Path("E.ZIP")}, {"FILE_ID.DIZ"});
    r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", "-o", box.Path("E.ZIP"), box.Path("out") + "/", "FILE_ID.DIZ"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_NE(r.said.find("Refused: FILE_ID.DIZ (encrypted)"), std::string::npos) << r.said;
    EXPECT_FALSE(fs::exists(box.Path("out/FILE_ID.DIZ")));
}

TEST(Adapters, XcopyCopiesIntoDirectory) {
    Sandbox box;
    box.Write("cd/GAMES/ASTRO.ZIP", "zip one");
    box.Write("cd/GAMES/MAZE.ZIP", "zip two");
    struct timespec when[2] = {{760000000, 0}, {760000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, box.Path("cd/GAMES/ASTRO.ZIP").c_str(), when, 0), 0);
    std::string source = box.Path("cd/GAMES/ASTRO.ZIP"), dest = box.Path("TEMP/ASTRO") + "/";

    Ran r = Tool(box.Path(), "XCOPY.EXE", {"/Y", source, dest});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(box.Read("TEMP/ASTRO/ASTRO.ZIP"), "zip one");
    EXPECT_EQ(fs::last_write_time(box.Path("TEMP/ASTRO/ASTRO.ZIP")), fs::last_write_time(source));

    box.Write("TEMP/ASTRO/ASTRO.ZIP", "changed");
    r = Tool(box.Path(), "XCOPY.EXE", {source, dest});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_EQ(box.Read("TEMP/ASTRO/ASTRO.ZIP"), "changed");
    EXPECT_EQ(Tool(box.Path(), "XCOPY.EXE", {"/Y", source, dest}).code, 0);
    EXPECT_EQ(box.Read("TEMP/ASTRO/ASTRO.ZIP"), "zip one");

    r = Tool(box.Path(), "XCOPY.EXE", {"/Y", box.Path("cd/GAMES/*.zip"), box.Path("ALL") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(box.Tree("ALL"), (std::vector<std::string>{"ASTRO.ZIP", "MAZE.ZIP"}));

    EXPECT_NE(Tool(box.Path(), "XCOPY.EXE", {"/Y", box.Path("cd/GAMES/NONE.ZIP"), dest}).code, 0);
    EXPECT_NE(Tool(box.Path(), "XCOPY.EXE", {"/Y", source, box.Path("cd/GAMES") + "/"}).code, 0);
    EXPECT_EQ(box.Read("cd/GAMES/ASTRO.ZIP"), "zip one");
    EXPECT_EQ(box.Tree("TEMP/ASTRO"), std::vector<std::string>{"ASTRO.ZIP"});
}

TEST(Adapters, XcopyRefusesLinks) {
    Sandbox box;
    box.Write("host/passwd", "root:x:0:0");
    box.Write("cd/DOCS/README.TXT", "read me");
    fs::create_symlink("../../host/passwd", box.Path("cd/DOCS/REL.TXT"));
    fs::create_symlink(box.Path("cd/DOCS/README.TXT"), box.Path("cd/DOCS/INSIDE.TXT"));
    Ran r = Tool(box.Path(), "XCOPY.EXE", {"/Y", box.Path("cd/DOCS/*.TXT"), box.Path("out") + "/"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_NE(r.said.find("REL.TXT: a link, not copied"), std::string::npos) << r.said;
    EXPECT_EQ(box.Tree("out"), std::vector<std::string>{"README.TXT"});
    r = Tool(box.Path(), "XCOPY.EXE", {"/Y", box.Path("cd/DOCS/REL.TXT"), box.Path("one") + "/"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_EQ(box.Tree("one"), std::vector<std::string>{});
}

namespace {

time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm t{};
    t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
    t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second, t.tm_isdst = -1;
    return mktime(&t);
}

struct FileState {
    time_t mtime = 0;
    unsigned mode = 0;
    bool operator==(const FileState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const FileState& s) {
    return os << "mtime " << s.mtime << " mode 0" << std::oct << s.mode << std::dec;
}

FileState StateOf(const std::string& path) {
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) return {};
    return {st.st_mtime, st.st_mode & 07777u};
}

// The tools run under the user's usual umask.
class UsualUmask {
public:
    UsualUmask() : old_(umask(022)) {}
    ~UsualUmask() { umask(old_); }

private:
    mode_t old_;
};

}  // namespace

TEST(Adapters, UnpackedFilesKeepTheirMembersDatesAndTakeTheUmask) {
    UsualUmask usual;
    const time_t dated = LocalTime(1995, 2, 11, 16, 40, 0);
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.exe);
        Sandbox box;
        box.Write("src/DSKTIDY.COM", "MZ");
        box.Write("src/PRIVATE.TXT", "mine");
        chmod(box.Path("src/PRIVATE.TXT").c_str(), 0600);
        const struct timespec times[2] = {{dated, 0}, {dated, 0}};
        for (const char* name : {"src/DSKTIDY.COM", "src/PRIVATE.TXT"})
            ASSERT_EQ(utimensat(AT_FDCWD, box.Path(name).c_str(), times, 0), 0);
        std::string archive = box.Path(std::string("DSKTIDY") + f.extension);
        f.make(box, {"DSKTIDY.COM", "PRIVATE.TXT"}, archive);
        Ran r = Tool(box.Path(), f.exe, With(f.params, {archive, box.Path("out") + "/"}));
        EXPECT_EQ(r.code, 0) << r.said;
        EXPECT_EQ(StateOf(box.Path("out/DSKTIDY.COM")), (FileState{dated, 0644}));
        // An archive made on Linux keeps the mode; the LZH ones keep none.
        unsigned privateMode = std::string(f.extension) == ".LZH" ? 0644 : 0600;
        EXPECT_EQ(StateOf(box.Path("out/PRIVATE.TXT")), (FileState{dated, privateMode}));
    }
    // An ARJ archive made on DOS: DOS time, read-only attribute.
    Sandbox box;
    std::ofstream(box.Path("DOS.ARJ"), std::ios::binary)
        << arj_writer::Archive({{"FILE_ID.DIZ", "Disk Tidy\r\n"}, {"LOCKED.TXT", "ro", 0x1E4B8501, 0x21}});
    Ran r = Tool(box.Path(), "ARJ.EXE", {"e", "-y", box.Path("DOS.ARJ"), box.Path("out") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(StateOf(box.Path("out/FILE_ID.DIZ")), (FileState{dated, 0644}));
    EXPECT_EQ(StateOf(box.Path("out/LOCKED.TXT")), (FileState{dated + 2, 0444}));
}

TEST(Adapters, XcopyKeepsTheDateAndTakesTheUmask) {
    UsualUmask usual;
    Sandbox box;
    box.Write("cd/GAMES/ASTRO.ZIP", "zip");
    chmod(box.Path("cd/GAMES/ASTRO.ZIP").c_str(), 0400);   // a CD's files are read-only
    const time_t dated = LocalTime(1995, 2, 11, 16, 40, 0);
    const struct timespec times[2] = {{dated, 0}, {dated, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, box.Path("cd/GAMES/ASTRO.ZIP").c_str(), times, 0), 0);
    Ran r = Tool(box.Path(), "XCOPY.EXE", {"/Y", box.Path("cd/GAMES/ASTRO.ZIP"), box.Path("TEMP") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(StateOf(box.Path("TEMP/ASTRO.ZIP")), (FileState{dated, 0644}));
}

TEST(Adapters, ArjLinksAndNamesArjWouldMisreadAreRefused) {
    Sandbox box;
    box.Write("src/real.txt", "secret");
    box.Write("src/GOOD.TXT", "good");
    fs::create_symlink("/etc/passwd", box.Path("src/LINK.TXT"));
    fs::create_hard_link(box.Path("src/real.txt"), box.Path("src/HARD.TXT"));
    MakeWithTool(box, {"arj", "a", "-y", "-a1", box.Path("L.ARJ")}, {"real.txt", "LINK.TXT", "HARD.TXT", "GOOD.TXT"});
    Ran r = Tool(box.Path(), "ARJ.EXE", {"e", "-y", box.Path("L.ARJ"), box.Path("out") + "/"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_NE(r.said.find("Refused: LINK.TXT (not a regular file)"), std::string::npos) << r.said;
    EXPECT_NE(r.said.find("Refused: HARD.TXT (not a regular file)"), std::string::npos) << r.said;
    EXPECT_EQ(box.Tree("out"), (std::vector<std::string>{"GOOD.TXT", "real.txt"}));

    // A list file, a switch, a wildcard, a path that leaves.
    std::ofstream(box.Path("N.ARJ"), std::ios::binary) << arj_writer::Archive({
        {"!LIST", "l"}, {"-Y", "s"}, {"A*.TXT", "w"}, {"DOCS/FILE_ID.DIZ", "old\r\n"},
        {"../UP.TXT", "up"},
    });
    r = Tool(box.Path(), "ARJ.EXE", {"x", "-y", box.Path("N.ARJ"), box.Path("names") + "/"});
    EXPECT_NE(r.code, 0) << r.said;
    for (const char* refused : {"Refused: !LIST", "Refused: -Y", "Refused: A*.TXT", "Refused: ../UP.TXT"})
        EXPECT_NE(r.said.find(refused), std::string::npos) << refused << "\n" << r.said;
    EXPECT_EQ(box.Tree("names"), (std::vector<std::string>{"DOCS/", "DOCS/FILE_ID.DIZ"}));
    EXPECT_EQ(box.Read("names/DOCS/FILE_ID.DIZ"), "old\r\n");
    EXPECT_FALSE(fs::exists(box.Path("UP.TXT")));

    // The first volume of a split archive: the member it cuts is no whole file.
    std::string noise(100000, '\0');
    uint32_t seed = 1;
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    box.Write("src/BIG.BIN", noise);
    box.Write("src/FILE_ID.DIZ", "d\r\n");
    MakeWithTool(box, {"arj", "a", "-y", "-i", "-v40K", box.Path("V.ARJ")}, {"FILE_ID.DIZ", "BIG.BIN"});
    r = Tool(box.Path(), "ARJ.EXE", {"e", "-y", box.Path("V.ARJ"), box.Path("split") + "/"});
    EXPECT_NE(r.said.find("Refused: BIG.BIN (split across volumes)"), std::string::npos) << r.said;
    EXPECT_EQ(box.Tree("split"), std::vector<std::string>{"FILE_ID.DIZ"});
}

namespace {

// A ZIP made by zip whose members named name claim to hold `claimed` bytes:
// the sizes of their local and central headers rewritten.
std::string LyingZip(const Sandbox& box, const std::vector<std::string>& files, const std::string& name,
                     uint32_t claimed) {
    MakeWithTool(box, {"zip", "-q", box.Path("honest.zip")}, files);
    std::string zip = box.Read("honest.zip");
    auto patch = [&](const std::string& signature, size_t sizeAt, size_t nameLengthAt, size_t nameAt) {
        for (size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 4)) {
            size_t length = static_cast<unsigned char>(zip[at + nameLengthAt]) |
                            static_cast<unsigned char>(zip[at + nameLengthAt + 1]) << 8;
            if (!zip.substr(at + nameAt, length).ends_with(name)) continue;
            for (int i = 0; i < 4; ++i) zip[at + sizeAt + i] = static_cast<char>(claimed >> (8 * i));
        }
    };
    patch(std::string("PK\3\4"), 22, 26, 30);
    patch(std::string("PK\1\2"), 24, 28, 46);
    return zip;
}

}  // namespace

TEST(Adapters, MembersHoldingMoreThanTheyDeclareAreStopped) {
    Sandbox box;
    for (int i = 1; i <= 3; ++i) box.Write("src/D" + std::to_string(i) + "/FILE_ID.DIZ", std::string(3 << 20, '\0'));
    box.Write("src/FILE_ID.DIZ", "The real one\r\n");
    std::ofstream(box.Path("BOMB.ZIP"), std::ios::binary)
        << LyingZip(box, {"D1/FILE_ID.DIZ", "D2/FILE_ID.DIZ", "D3/FILE_ID.DIZ", "FILE_ID.DIZ"}, "D1/FILE_ID.DIZ", 10);
    fs::create_directories(box.Path("prog"));
    Ran r = Tool(box.Path("prog"), "PKUNZIP.EXE", {"-e", "-d", "-o", box.Path("BOMB.ZIP"), "FILE_ID.DIZ", "DESC.SDI"});
    EXPECT_NE(r.code, 0) << r.said;
    EXPECT_NE(r.said.find("Stopped: D1/FILE_ID.DIZ (holds more than the 10 bytes it declares)"), std::string::npos)
        << r.said;
    // Those that say how large they are: no description is that large.
    EXPECT_NE(r.said.find("Refused: D2/FILE_ID.DIZ (too large for a description)"), std::string::npos) << r.said;
    EXPECT_EQ(box.Tree("prog"), std::vector<std::string>{"FILE_ID.DIZ"});
    EXPECT_EQ(box.Read("prog/FILE_ID.DIZ"), "The real one\r\n");

    // ARJ stores: arj writes every stored byte, whatever the size claimed.
    std::ofstream(box.Path("BOMB.ARJ"), std::ios::binary)
        << arj_writer::Archive({{"D1/FILE_ID.DIZ", std::string(2 << 20, 'x'), 0x1E4B8500, 0x20, 10}});
    r = Tool(box.Path("prog"), "ARJ.EXE", {"e", "-y", box.Path("BOMB.ARJ"), "FILE_ID.DIZ", "DESC.SDI"});
    EXPECT_NE(r.said.find("Refused: D1/FILE_ID.DIZ (too large for a description)"), std::string::npos) << r.said;
    EXPECT_EQ(box.Read("prog/FILE_ID.DIZ"), "The real one\r\n");
}

TEST(Adapters, MemberNamesInDosCodePagesAreReadAsBytes) {
    const std::string cafe = "CAF\x90.TXT", sjis = "\x83\x65\x83\x58\x83\x67.TXT";   // CP437 and Shift-JIS
    Sandbox box;
    std::ofstream(box.Path("JP.LZH"), std::ios::binary)
        << lzh::StoredArchive({{cafe, "cafe"}, {"DOCS\\" + sjis, "sjis"}, {"FILE_ID.DIZ", "Caf\x82 du coin\r\n"}});
    std::ofstream(box.Path("EU.ZIP"), std::ios::binary)
        << zip_writer::Archive({{cafe, "cafe"}, {"FILE_ID.DIZ", "Caf\x82 du coin\r\n"}});
    fs::create_directories(box.Path("prog"));
    for (auto [exe, archive] : {std::pair{"LHA.EXE", "JP.LZH"}, std::pair{"PKUNZIP.EXE", "EU.ZIP"}}) {
        SCOPED_TRACE(exe);
        std::vector<std::string> params = exe == std::string("LHA.EXE") ? std::vector<std::string>{"e", "-m", "-c"}
                                                                         : std::vector<std::string>{"-e", "-d", "-o"};
        Ran r = Tool(box.Path("prog"), exe, With(params, {box.Path(archive), "FILE_ID.DIZ", "DESC.SDI"}));
        EXPECT_EQ(r.code, 0) << r.said;
        EXPECT_EQ(box.Read("prog/FILE_ID.DIZ"), "Caf\x82 du coin\r\n");
        fs::remove(box.Path("prog/FILE_ID.DIZ"));
    }
    // Under host names that show the same bytes through the DOS names.
    Ran r = Tool(box.Path(), "LHA.EXE", {"x", "-m", "-c", box.Path("JP.LZH"), box.Path("out") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(box.Tree("out"), (std::vector<std::string>{"CAF\xC3\x89.TXT", "DOCS/", "DOCS/\xC3\xA2" "e\xC3\xA2X\xC3\xA2g.TXT",
                                                          "FILE_ID.DIZ"}));
    r = Tool(box.Path(), "PKUNZIP.EXE", {"-e", "-o", box.Path("EU.ZIP"), box.Path("eu") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(box.Tree("eu"), (std::vector<std::string>{"CAF\xC3\x89.TXT", "FILE_ID.DIZ"}));
}

TEST(Adapters, ArjMembersOfDosArchivesWithTheirPaths) {
    const std::string sjis = "\x83\x65\x83\x58";
    Sandbox box;
    std::ofstream(box.Path("DOS.ARJ"), std::ios::binary) << arj_writer::Archive({
        {"CAF\x90/FILE_ID.DIZ", "Caf\x82\r\n"},
        {sjis + "/" + sjis + ".TXT", "sjis"},
        {"OLD\\README.TXT", "old", 0x1E4B8500, 0x20, -1, false},   // refused: see ArjCanName
    });
    Ran r = Tool(box.Path(), "ARJ.EXE", {"x", "-y", box.Path("DOS.ARJ"), box.Path("out") + "/"});
    EXPECT_NE(r.said.find("Refused: OLD\\README.TXT (a name arj cannot be asked for)"), std::string::npos) << r.said;
    const std::string hostSjis = "\xC3\xA2" "e\xC3\xA2X";
    EXPECT_EQ(box.Tree("out"), (std::vector<std::string>{"CAF\xC3\x89/", "CAF\xC3\x89/FILE_ID.DIZ", hostSjis + "/",
                                                          hostSjis + "/" + hostSjis + ".TXT"}));
    fs::create_directories(box.Path("prog"));
    r = Tool(box.Path("prog"), "ARJ.EXE", {"e", "-y", box.Path("DOS.ARJ"), "FILE_ID.DIZ", "DESC.SDI"});
    EXPECT_EQ(box.Read("prog/FILE_ID.DIZ"), "Caf\x82\r\n") << r.said;
}

namespace {

// Members that try each part of the ARJ decoders: none, a text reaching back
// further than the window, long runs, noise (which arj stores), both mixed.
std::map<std::string, std::string> ArjSamples() {
    std::map<std::string, std::string> files;
    files["EMPTY.TXT"] = "";
    const char* words[] = {"disk ", "tidy ", "shareware ", "catalogue ", "of ", "the ", "program\r\n"};
    uint32_t seed = 7;
    auto next = [&] { return (seed = seed * 1103515245 + 12345) >> 16; };
    for (int i = 0; i < 40000; ++i) files["WORDS.TXT"] += words[next() % 7];
    for (int i = 0; i < 150000; ++i) files["RUNS.BIN"] += i % 50000 < 40000 ? 'a' : static_cast<char>('b' + i % 3);
    for (int i = 0; i < 70000; ++i) files["NOISE.BIN"] += static_cast<char>(next());
    for (int i = 0; i < 90000; ++i) files["MIXED.BIN"] += next() % 4 ? 'M' : static_cast<char>(next());
    return files;
}

}  // namespace

TEST(Adapters, ArjMembersOfEveryMethodAreDecodedInProcessByteForByte) {
    Sandbox box;
    const std::map<std::string, std::string> files = ArjSamples();
    std::vector<std::string> names;
    for (const auto& [name, data] : files) box.Write("src/" + name, data), names.push_back(name);
    for (int method = 0; method <= 4; ++method) {
        SCOPED_TRACE("method " + std::to_string(method));
        const std::string archive = box.Path("M" + std::to_string(method) + ".ARJ");
        MakeWithTool(box, {"arj", "a", "-y", "-i", "-m" + std::to_string(method), archive}, names);
        // The packer's method on all but what it keeps stored, none left for arj.
        std::vector<dostools::ArjMember> members;
        std::string said;
        ASSERT_TRUE(dostools::ListArj(archive, members, said)) << said;
        for (const dostools::ArjMember& m : members)
            EXPECT_TRUE(m.method == static_cast<unsigned>(method) || m.member.path != "WORDS.TXT") << m.method;
        std::vector<std::string> paths = names;
        std::map<std::string, std::string> landed;
        std::vector<dostools::Refusal> stopped;
        const dostools::Limits limits;
        dostools::Landing landing(box.Path(), limits, landed, stopped);
        ASSERT_TRUE(dostools::ExtractArjInProcess(archive, members, paths, landing, said)) << said;
        EXPECT_TRUE(paths.empty());
        for (const auto& [path, file] : landed) fs::remove(file);
        // And through the adapter.
        const std::string out = "out" + std::to_string(method);
        Ran r = Tool(box.Path(), "ARJ.EXE", {"e", "-y", archive, box.Path(out) + "/"});
        EXPECT_EQ(r.code, 0) << r.said;
        for (const auto& [name, data] : files) EXPECT_TRUE(box.Read(out + "/" + name) == data) << name;
    }
}

TEST(Adapters, DamagedArjMembersLandNothing) {
    Sandbox box;
    const std::map<std::string, std::string> files = ArjSamples();
    box.Write("src/FILE_ID.DIZ", "Disk Tidy\r\n");
    box.Write("src/WORDS.TXT", files.at("WORDS.TXT"));
    box.Write("src/NOISE.BIN", files.at("NOISE.BIN"));
    MakeWithTool(box, {"arj", "a", "-y", "-i", box.Path("GOOD.ARJ")}, {"FILE_ID.DIZ", "WORDS.TXT", "NOISE.BIN"});
    std::vector<dostools::ArjMember> members;
    std::string said;
    ASSERT_TRUE(dostools::ListArj(box.Path("GOOD.ARJ"), members, said)) << said;
    ASSERT_EQ(members.size(), 3u);
    // A byte changed in the packed words, then one in the stored noise.
    struct Case {
        size_t member;
        const char* said;
    } cases[] = {{1, "WORDS.TXT: "}, {2, "NOISE.BIN: CRC error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        std::string bytes = box.Read("GOOD.ARJ");
        bytes[static_cast<size_t>(members[c.member].dataStart) + members[c.member].packedSize / 2] ^= 0x24;
        std::ofstream(box.Path("BAD.ARJ"), std::ios::binary) << bytes;
        fs::remove_all(box.Path("out"));
        Ran r = Tool(box.Path(), "ARJ.EXE", {"e", "-y", box.Path("BAD.ARJ"), box.Path("out") + "/"});
        EXPECT_NE(r.code, 0) << r.said;
        EXPECT_NE(r.said.find(c.said), std::string::npos) << r.said;
        EXPECT_EQ(box.Tree("out"), std::vector<std::string>{});
    }
    // The packed words cut short: a stream that runs out.
    const dostools::ArjMember& words = members[1];
    const std::string bytes = box.Read("GOOD.ARJ").substr(static_cast<size_t>(words.dataStart), words.packedSize / 2);
    size_t at = 0;
    const dostools::PackedSource source = [&](std::span<unsigned char> to) {
        size_t n = std::min(to.size(), bytes.size() - at);
        std::copy_n(bytes.data() + at, n, to.data());
        at += n;
        return n;
    };
    uint64_t decoded = 0;
    const dostools::ByteSink sink = [&](std::span<const unsigned char> piece) { return (decoded += piece.size()), true; };
    EXPECT_EQ(dostools::DecodeArjMember(words.method, bytes.size(), words.originalSize, words.crc, source, sink),
              dostools::ArjDecoded::Damaged);
    EXPECT_LT(decoded, words.originalSize);
}

TEST(Adapters, ArjMembersTheDecoderLeavesGoToArjAsBefore) {
    Sandbox box;
    box.Write("src/FILE_ID.DIZ", "Secret tool\r\n");
    box.Write("src/PLAIN.TXT", "plain");
    MakeWithTool(box, {"arj", "a", "-y", "-i", "-gsecret", box.Path("G.ARJ")}, {"FILE_ID.DIZ"});
    MakeWithTool(box, {"arj", "a", "-y", "-i", box.Path("G.ARJ")}, {"PLAIN.TXT"});
    Ran r = Tool(box.Path(), "ARJ.EXE", {"e", "-y", box.Path("G.ARJ"), box.Path("out") + "/"});
    EXPECT_NE(r.said.find("Refused: FILE_ID.DIZ (encrypted)"), std::string::npos) << r.said;
    EXPECT_EQ(box.Tree("out"), std::vector<std::string>{"PLAIN.TXT"});
    // A stored member claiming fewer bytes than it holds: arj writes them all.
    std::ofstream(box.Path("S.ARJ"), std::ios::binary)
        << arj_writer::Archive({{"FILE_ID.DIZ", "Disk Tidy\r\n", 0x1E4B8500, 0x20, 4}, {"A.TXT", "a"}});
    r = Tool(box.Path(), "ARJ.EXE", {"e", "-y", box.Path("S.ARJ"), box.Path("s") + "/"});
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(box.Read("s/FILE_ID.DIZ"), "Disk Tidy\r\n");
    EXPECT_EQ(box.Read("s/A.TXT"), "a");
}

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dos/backend.h"
#include "dos/codepage.h"
#include "dos/keyboard.h"
#include "dos/video.h"
#include "slideshow/area.h"
#include "slideshow/slideshow.h"

namespace {

using namespace slideshow;
using namespace dos::literals;

// Page n is filled with the character 'A' + n - 1 in attribute n.
std::vector<uint8_t> NumberedArea() {
    std::array<Page, kPages> pages{};
    for (int n = 0; n < kPages; ++n)
        for (int i = 0; i < kPageBytes; i += 2) {
            pages[n][i] = static_cast<uint8_t>('A' + n);
            pages[n][i + 1] = static_cast<uint8_t>(n + 1);
        }
    return InitialArea(pages);
}

// Hands the show one key each time it waits for one, and notes what the
// screen showed after the previous key: the page, and whether the page was
// copied again (a marker written before the key is gone).
class KeyProbe : public dos::Backend {
public:
    struct Seen {
        int page;
        bool redrawn;
        bool cursorHidden;
    };
    explicit KeyProbe(std::vector<dos::BiosKey> keys) : keys_(std::move(keys)) {}
    std::vector<Seen> seen;

    bool Pump(int) override {
        auto& memory = dos::Video().memory;
        if (next_ > 0)
            seen.push_back({memory[0] - 'A' + 1, memory[kMarkerAt] != kMarker, !dos::CursorVisible(dos::Video())});
        if (next_ == keys_.size()) throw std::runtime_error("the show went on after its last key");
        memory[kMarkerAt] = kMarker;
        dos::PushKey(keys_[next_++]);
        return true;
    }
    uint64_t Milliseconds() override { return 0; }
    void Sleep(int) override {}
    void Beep(int, int) override {}
    void Wall(int64_t& s, int& h) override { s = 0, h = 0; }

private:
    static constexpr int kMarkerAt = 2 * 80 * 12;
    static constexpr uint8_t kMarker = '#';
    std::vector<dos::BiosKey> keys_;
    size_t next_ = 0;
};

constexpr dos::BiosKey kHome{0, 71}, kUp{0, 72}, kPgUp{0, 73}, kEnd{0, 79}, kDown{0, 80}, kPgDn{0, 81},
    kEsc{27, 1}, kSemicolon{';', 39}, kLetter{'x', 45}, kF1{0, 59};

struct ShowRun {
    std::vector<uint8_t> area = NumberedArea();
    KeyProbe* probe = nullptr;
    int code = -1;
};

ShowRun Show(std::vector<dos::BiosKey> keys, int mode = 3) {
    ShowRun run;
    auto probe = std::make_unique<KeyProbe>(std::move(keys));
    run.probe = probe.get();
    dos::SetMachine(std::move(probe));
    dos::ResetKeyboard();
    dos::Video().mode = mode;
    run.code = RunSlideShow(Area(run.area.data(), kAreaBytes));
    return run;
}

class SlideShow : public ::testing::Test {
protected:
    void TearDown() override { dos::SetMachine(nullptr); }
};

TEST_F(SlideShow, KeysOfTheTableMoveAndRedrawOthersDoNothing) {
    struct Step {
        dos::BiosKey key;
        int page;
        bool redrawn;
    };
    const Step steps[] = {
        {kUp, 1, true},   {kPgUp, 1, true}, {kHome, 1, true}, {kDown, 2, true},  {kPgDn, 3, true},
        {kLetter, 3, false}, {kF1, 3, false}, {kUp, 2, true}, {kEnd, 14, true},  {kDown, 14, true},
        {kPgDn, 14, true}, {kHome, 1, true},  {kEnd, 14, true}, {kPgUp, 13, true},
    };
    std::vector<dos::BiosKey> keys;
    for (const Step& s : steps) keys.push_back(s.key);
    keys.push_back(kEsc);
    ShowRun run = Show(keys);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(run.probe->seen.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(run.probe->seen[i].page, steps[i].page) << "after step " << i;
        EXPECT_EQ(run.probe->seen[i].redrawn, steps[i].redrawn) << "after step " << i;
        EXPECT_TRUE(run.probe->seen[i].cursorHidden) << "after step " << i;
    }
    EXPECT_EQ(Get16(run.area, kCurrentPageAt), 13);
}

TEST_F(SlideShow, TheUserScreenComesBackLessTheCommandRow) {
    auto& video = dos::Video();
    std::array<uint8_t, dos::kVideoBytes> user{};
    for (int i = 0; i < dos::kVideoBytes; i += 2) {
        user[i] = static_cast<uint8_t>('a' + i / 2 % 26);
        user[i + 1] = static_cast<uint8_t>(0x10 + i / 160);   // a colour per row
    }
    for (const dos::BiosKey leave : {kEsc, kSemicolon}) {
        video.memory = user;
        video.cursorCol = 5;
        video.cursorRow = 10;
        ShowRun run = Show({kDown, kEnd, leave});
        auto expected = user;
        for (int col = 0; col < 79; ++col) expected[(9 * 80 + col) * 2] = ' ';   // colours kept
        EXPECT_EQ(video.memory, expected);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), run.area.begin() + kSavedScreenAt));
        EXPECT_EQ(run.area[kSavedRowAt], 8);
        EXPECT_EQ(video.cursorRow, 8);
        EXPECT_EQ(video.cursorCol, 0);
        EXPECT_EQ(video.cursorStart, 6);
        EXPECT_EQ(video.cursorEnd, 7);
        EXPECT_EQ(Get16(run.area, kVideoSegmentAt), kColourSegment);
    }
}

TEST_F(SlideShow, StartedOnTheTopRowErasesNothingAndStaysOnTheScreen) {
    auto& video = dos::Video();
    video.memory.fill('z');
    video.cursorRow = 0;
    const auto user = video.memory;
    Show({kDown, kEsc});
    EXPECT_EQ(video.memory, user);
    EXPECT_EQ(video.cursorRow, 0);
}

TEST_F(SlideShow, MonochromeKeepsItsSegmentAndCursor) {
    dos::Video().cursorRow = 24;
    ShowRun run = Show({kEnd, kEsc}, 7);
    EXPECT_EQ(Get16(run.area, kVideoSegmentAt), kMonoSegment);
    EXPECT_EQ(dos::Video().cursorStart, 12);
    EXPECT_EQ(dos::Video().cursorEnd, 13);
    EXPECT_EQ(run.probe->seen.at(0).page, 14);
}

TEST(SlideShowArea, LaidOutAsTheProgramFileHoldsIt) {
    const std::vector<uint8_t> area = NumberedArea();
    ASSERT_EQ(area.size(), size_t(kAreaBytes));
    EXPECT_EQ(std::string(area.begin() + 259, area.begin() + 269), "ZELVO V0.2");
    EXPECT_EQ(area[269], 26);
    EXPECT_EQ(Get16(area, 270), 14);
    EXPECT_EQ(Get16(area, 272), 1);
    EXPECT_EQ(Get16(area, 274), 567);
    EXPECT_EQ(area[256], 0xE9);                       // jmp to the code at 279
    EXPECT_EQ(259 + int16_t(Get16(area, 257)), 279);
    // The program file begins at memory offset 192 with its 64-byte header.
    EXPECT_EQ(area[192], 'M');
    EXPECT_EQ(area[193], 'Z');
    EXPECT_EQ((Get16(area, 196) - 1) * 512 + Get16(area, 194), 64 + 56311);
    EXPECT_EQ(Get16(area, 200), 4);                   // header paragraphs
    EXPECT_EQ(Get16(area, 212), 256);                 // IP
    EXPECT_EQ(kPagesEnd, 56567);
    for (int n = 1; n <= kPages; ++n) {
        auto page = PageOf(std::span<const uint8_t, kAreaBytes>(area.data(), kAreaBytes), n);
        EXPECT_EQ(page.data(), area.data() + 567 + (n - 1) * 4000);
        EXPECT_EQ(page[0], 'A' + n - 1);
    }
    EXPECT_TRUE(std::all_of(area.begin() + kPagesEnd, area.end(), [](uint8_t b) { return b == 0; }));
}

// The built program carries its area: the pages are the catalogue manager's own screens.
TEST(SlideShowProgram, ThePagesAreReadBackFromTheProgramFile) {
    std::ifstream in(KORVANE_BINARY_DIR "/package/KORVSHOW.EXE", std::ios::binary);
    ASSERT_TRUE(in) << "KORVSHOW.EXE is built into the package";
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t signature = file.find(std::string("ZELVO V0.2\x1a"));
    ASSERT_NE(signature, std::string::npos);
    const size_t area = signature - kSignatureAt;
    ASSERT_GE(file.size(), area + kPagesEnd);
    EXPECT_EQ(file.substr(area + kFileStartsAt, 2), "MZ");
    auto u16 = [&](int at) { return uint8_t(file[area + at]) | uint8_t(file[area + at + 1]) << 8; };
    EXPECT_EQ(u16(kPageCountAt), 14);
    EXPECT_EQ(u16(kFirstPageOffsetAt), 567);

    auto pageText = [&](int n) {
        std::string text;
        for (int i = 0; i < kPageBytes; i += 2) text += file[area + kFirstPage + (n - 1) * kPageBytes + i];
        return text;
    };
    struct Expect { int page; std::string text; } expects[] = {
        {1, "KORVANE"},
        {2, "Lecture"},
        {3, "Voir"},
        {4, std::string("Analyse complète"_cp)},
        {6, "SHAREWARE CD VOLUME 1"},
        {7, "ARCADE"},
        {8, std::string("Décompacter"_cp)},
        {8, "Arcade space shooter"},
        {10, "RECHERCHE"},
        {11, "DECOMPRESSION"},
        {12, " Aide "},
        {12, "LA LISTE DES FICHIERS"},
        {13, std::string("Accés temporaire DOS"_cp)},
        {14, std::string("Répertoire du Copieur"_cp)},
    };
    for (const auto& e : expects)
        EXPECT_NE(pageText(e.page).find(e.text), std::string::npos) << "page " << e.page << ": " << e.text;
    EXPECT_NE(pageText(9), pageText(8)) << "the translated view differs from the stored one";
}

}  // namespace

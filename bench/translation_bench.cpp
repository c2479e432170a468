// Translating a full description pane (14 lines of 59 characters) with the
// shipped KORV.DIC, in CPU time per pane, against a baseline that looks the
// same words up as the dictionary's format reads literally: a seek and a read
// of the open file for every field of every entry scanned. Goal: under 1 ms.
//   bench_translation [KORV.DIC, build/package/KORV.DIC by default]
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/translated_line.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/script.h"
#include "settings/settings.h"
#include "translation/dictionary.h"
#include "support/require_ok.h"

namespace {

const char* const kPane[14] = {
    "PAINT SHOP PRO 3.0 - Image viewer, converter and paint pro",
    "gram for Windows. Reads and writes BMP, GIF, JPEG, PCX and",
    "TIFF files. Supports scanners, screen capture and batch co",
    "nversion of whole directories. Shareware: please register ",
    "if you use it after the 30 day evaluation period. Register",
    "ed users get the latest version and free updates for one y",
    "ear. Requires VGA, 4 Mb memory and a hard disk; works with",
    "Windows 3.1 and Windows 95. Full documentation included, w",
    "ith a tutorial and sample files. New in this release: fast",
    "er drawing, more options, better printing and a new menu. ",
    "Easy to learn, easy to use, menu driven, context sensitive",
    "help, mouse support. The best graphics utility of the year",
    "for the power user and the beginner alike. Virus free, tes",
    "ted with the latest scanner. Uploaded by the author itself",
};

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One field read from the open file as a DOS program reads it: seek, length, bytes.
bool ReadField(dos::File& file, uint32_t p, std::string& text) {
    uint8_t n = 0;
    size_t got = 0;
    if (file.Seek(p) != dos::kOk || file.Read({&n, 1}, got) != dos::kOk || got != 1 || n > 20) return false;
    text.resize(n);
    auto* bytes = reinterpret_cast<uint8_t*>(text.data());
    if (file.Read({bytes, n}, got) != dos::kOk || got != n) return false;
    for (size_t k = 1; k <= n; ++k) text[k - 1] = static_cast<char>(translation::Unshift(bytes[k - 1], p, k));
    return true;
}

std::string TranslateWordByReads(dos::File& file, std::string_view word) {
    std::string key = translation::DictionaryKey(word), english, french;
    if (key.empty() || key[0] < 'A' || key[0] > 'Z') return std::string(word);
    uint8_t index[4];
    size_t got = 0;
    RequireOk(file.Seek(translation::kHeaderSize + 4 * static_cast<uint32_t>(key[0] - 'A')), "file.Seek");
    RequireOk(file.Read(index, got), "file.Read");
    uint32_t p = index[0] | index[1] << 8 | index[2] << 16 | static_cast<uint32_t>(index[3]) << 24;
    while (p < file.Size() && ReadField(file, p, english)) {
        uint32_t second = p + 1 + static_cast<uint32_t>(english.size());
        if (!ReadField(file, second, french)) break;
        if (english == key) return '\1' + translation::MatchCapital(french, word) + '\2';
        if (english > key) break;
        p = second + 1 + static_cast<uint32_t>(french.size());
    }
    return std::string(word);
}

template <typename Translate>
double PaneMs(int repeats, Translate&& translate, size_t& shown) {
    double start = CpuMs();
    for (int r = 0; r < repeats; ++r) {
        translation::PersonalDictionaryHeld personal;
        for (const char* line : kPane) shown += browser::TranslateLine(line, translate).size();
    }
    return (CpuMs() - start) / repeats;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dictionary = argc > 1 ? argv[1] : KORVANE_BINARY_DIR "/package/KORV.DIC";
    std::filesystem::path root = std::filesystem::temp_directory_path() / "korv-bench-translation";
    std::filesystem::create_directories(root / "KORVANE");
    std::filesystem::copy_file(dictionary, root / "KORVANE" / "KORV.DIC",
                               std::filesystem::copy_options::overwrite_existing);
    dos::UseScript();
    dos::SetDriveMap({dos::DriveConfig{'C', root.string()}});
    RequireOk(dos::SetCurrentDrive('C'), "dos::SetCurrentDrive");
    translation::SetDictionaryFiles("C:\\KORVANE\\KORV.DIC", "C:\\KORVANE\\PERSO.DIC");
    settings::Current().translationColour = true;

    size_t shown = 0;
    int words = 0, translated = 0;
    for (const char* line : kPane)
        browser::CutWords(line, [&](std::string_view w) { ++words; translated += translation::TranslateWord(w)[0] == '\1'; },
                          [](char) {});
    // As the translated view does: PERSO.DIC read once per pane.
    double fast = PaneMs(2000, [](std::string_view w) { return translation::TranslateWord(w); }, shown);

    dos::File file;
    RequireOk(file.Open("C:\\KORVANE\\KORV.DIC", dos::OpenMode::Read), "file.Open");
    double slow = PaneMs(50, [&](std::string_view w) { return TranslateWordByReads(file, w); }, shown);
    std::filesystem::remove_all(root);

    std::printf("translation: a pane of 14 lines, %d words (%d translated): %.3f ms CPU; "
                "a seek and read per field: %.3f ms (%.0fx)\n",
                words, translated, fast, slow, slow / fast);
    if (fast >= 1.0) {
        std::printf("translation: over the goal of 1 ms\n");
        return 1;
    }
    return shown > 0 ? 0 : 1;
}

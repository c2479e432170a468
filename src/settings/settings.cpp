#include "settings/settings.h"

#include <variant>
#include <vector>

#include "dos/files.h"
#include "dos/names.h"
#include "tui/text.h"

namespace settings {

namespace {

constexpr std::string_view kVersion = "V 1.4";

// The values of lines 2 to 43 in file order. The same list drives the reader
// and the writer, so a file written reads back to the same record.
struct TextField { std::string* value; size_t capacity = tui::kMaxText; };
struct ReservedLine {};   // line 21: written FALSE, ignored when read
using Field = std::variant<TextField, bool*, uint16_t*, uint8_t*, ReservedLine>;

std::vector<Field> Fields(Settings& s) {
    std::vector<Field> f = {
        TextField{&s.backupDate}, TextField{&s.backupDrive}, TextField{&s.importMask},
        TextField{&s.copierPath}, TextField{&s.copierParams},
    };
    for (int slot = 0; slot < 3; ++slot) {
        f.push_back(TextField{&s.decompressorPath[slot]});
        f.push_back(TextField{&s.decompressorParams[slot]});
        f.push_back(TextField{&s.decompressorExt[slot]});
    }
    f.insert(f.end(), {
        TextField{&s.destinationDir}, TextField{&s.destinationParams}, TextField{&s.descriptionFileNames},
        TextField{&s.nameSearchText, kNameSearchMax}, TextField{&s.textSearchText, kTextSearchMax},
        ReservedLine{},
        &s.searchFromStart, &s.searchMarkFound, &s.searchPause, &s.searchClearMarks,
        &s.pauseAfterDosRun, &s.changeDirOnExit, &s.resetSearch, &s.flagCopiedTitles, &s.keepMarks,
        &s.print130Columns, &s.confirmQuit, &s.translationColour, &s.autoTranslation,
        &s.scrollDelay, &s.beepTone,
        &s.importMarginColumn, &s.importMarginRow, &s.optionsLine,
        TextField{&s.printerStartSequence}, TextField{&s.printerEndSequence},
        TextField{&s.printerBoldOn}, TextField{&s.printerBoldOff},
    });
    return f;
}

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// A decimal number 0..65535, blanks around it allowed; false otherwise.
bool ReadNumber(std::string_view line, uint16_t& value) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) return false;
    uint32_t n = 0;
    size_t digits = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i, ++digits) {
        n = n * 10 + static_cast<uint32_t>(line[i] - '0');
        if (n > 0xFFFF) return false;
    }
    if (digits == 0 || line.find_first_not_of(" \t", i) != std::string_view::npos) return false;
    value = static_cast<uint16_t>(n);
    return true;
}

// Lines ended by CR LF or LF, each cut to 255 characters; Ctrl-Z ends the text.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    text = text.substr(0, text.find('\x1A'));
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line.substr(0, tui::kMaxText));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

Settings ParseLines(const std::vector<std::string_view>& lines, const Settings& base) {
    Settings s = base;
    if (lines.empty() || lines[0] != kVersion) return s;
    std::vector<Field> fields = Fields(s);
    for (size_t i = 0; i < fields.size() && i + 1 < lines.size(); ++i) {
        std::string_view line = lines[i + 1];
        uint16_t number = 0;
        std::visit(Overloaded{
                       [&](TextField t) { *t.value = std::string(line.substr(0, t.capacity)); },
                       [&](bool* b) { *b = line == "TRUE"; },
                       [&](uint16_t* w) { if (ReadNumber(line, number)) *w = number; },
                       [&](uint8_t* b) { if (ReadNumber(line, number)) *b = static_cast<uint8_t>(number & 0xFF); },
                       [](ReservedLine) {},
                   },
                   fields[i]);
    }
    bool allPlain = true;
    std::string plain = PlainDescriptionFileNames(s.descriptionFileNames, allPlain);
    if (!allPlain) s.descriptionFileNames = plain;
    return s;
}


// The record in use and the one the settings file holds.
struct Records {
    Settings current, stored;
};

Records& Held() {
    static Records records;
    return records;
}

}  // namespace

Settings& Current() { return Held().current; }

bool Modified() { return Held().current != Held().stored; }

void TakeAsStored() { Held().stored = Held().current; }

bool IsDescriptionFileName(std::string_view name) { return dos::IsValidDosName(dos::DosUpper(name)); }

std::string PlainDescriptionFileNames(std::string_view names, bool& allPlain) {
    std::string kept;
    allPlain = true;
    while (!names.empty()) {
        size_t start = names.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        names.remove_prefix(start);
        std::string_view name = names.substr(0, names.find(' '));
        names.remove_prefix(name.size());
        if (!IsDescriptionFileName(name)) {
            allPlain = false;
            continue;
        }
        if (!kept.empty()) kept += ' ';
        kept += name;
    }
    return kept;
}

Settings Defaults(char currentDrive) {
    Settings s;
    s.destinationDir = std::string(1, currentDrive) + ":\\TEMP";
    return s;
}

Settings ParseSettings(std::string_view text, const Settings& base) { return ParseLines(SplitLines(text), base); }

std::string FormatSettings(const Settings& record) {
    Settings s = record;
    std::string out(kVersion);
    out += "\r\n";
    for (const Field& field : Fields(s)) {
        std::visit(Overloaded{
                       [&](TextField t) { out += *t.value; },
                       [&](bool* b) { out += *b ? "TRUE" : "FALSE"; },
                       [&](uint16_t* w) { out += std::to_string(*w); },
                       [&](uint8_t* b) { out += std::to_string(*b); },
                       [&](ReservedLine) { out += "FALSE"; },
                   },
                   field);
        out += "\r\n";
    }
    return out;
}

void LoadSettings(std::string_view path) {
    Settings& s = Current();
    s = Defaults(dos::CurrentDrive());
    // Its lines, and no more: 43 lines of at most 255 characters stay far
    // below the size at which reading stops.
    constexpr uint64_t kMaxFileBytes = 1u << 20;
    const size_t wanted = 1 + Fields(s).size();
    dos::TextFile file;
    if (file.Open(path, kMaxFileBytes) == dos::kOk) {
        std::vector<std::string> lines;
        for (std::string line; lines.size() < wanted && file.ReadLine(line);) lines.push_back(line);
        s = ParseLines(std::vector<std::string_view>(lines.begin(), lines.end()), s);
    }
    TakeAsStored();
}

void SaveSettings(std::string_view path) {
    if (dos::ReplaceFile(path, FormatSettings(Current())) != dos::kOk) tui::Beep();
    else TakeAsStored();
}

}  // namespace settings

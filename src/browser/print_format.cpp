#include "browser/print_format.h"

#include <cstdint>

namespace browser {

namespace {

constexpr int kPrintWidth = 130;
constexpr char kBoldOn = 1, kBoldOff = 2;

bool IsWordChar(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '@' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128;
}

// Calls word(w) for each run of word characters and other(c) for every other
// character, in order; the last word is given at the end.
template <typename Word, typename Other>
void SplitWords(std::string_view line, Word word, Other other) {
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (IsWordChar(static_cast<unsigned char>(line[i]))) continue;
        if (i > start) word(line.substr(start, i - start));
        other(line[i]);
        start = i + 1;
    }
    if (line.size() > start) word(line.substr(start));
}

}  // namespace

std::string PrinterCodes(std::string_view text) {
    std::string bytes;
    std::string item;
    auto flush = [&] {
        if (!item.empty() && item.size() <= 9 && item.find_first_not_of("0123456789") == std::string::npos)
            bytes += static_cast<char>(static_cast<uint8_t>(std::stoul(item)));
        item.clear();
    };
    for (char c : text) {
        if (c == ' ') flush();
        else item += c;
    }
    flush();
    return bytes;
}

PrintOutput::PrintOutput(const settings::Settings& s, WordTranslator translate)
    : settings_(s), translate_(std::move(translate)) {
    out_ += PrinterCodes(settings_.printerEndSequence);
}

void PrintOutput::EndLine() { out_ += "\r\n"; }

void PrintOutput::PrintPiece(std::string_view piece) {
    if (piece.empty()) return;
    column_ += static_cast<int>(piece.size());
    if (column_ <= kPrintWidth) {
        out_ += piece;
        return;
    }
    EndLine();
    out_ += "  ";
    if (piece == " ") {
        column_ = 2;
        return;
    }
    out_ += piece;
    column_ = static_cast<int>(piece.size()) + 2;
}

std::string PrintOutput::BuildLine(std::string_view line) const {
    std::string built = " ";
    SplitWords(
        line, [&](std::string_view word) { built += translate_ ? translate_(word) : std::string(word); },
        [&](char c) { built += c; });
    return built;
}

void PrintOutput::PrintLine(std::string_view line) {
    SplitWords(
        line, [&](std::string_view word) { PrintPiece(word); },
        [&](char c) {
            if (c == kBoldOn) out_ += PrinterCodes(settings_.printerBoldOn);
            else if (c == kBoldOff) out_ += PrinterCodes(settings_.printerBoldOff);
            else PrintPiece(std::string_view(&c, 1));
        });
}

void PrintOutput::AddFile(std::string_view name, std::span<const std::string> lines) {
    out_ += name;
    EndLine();
    out_ += PrinterCodes(settings_.printerStartSequence);
    out_ += ' ';
    column_ = 2;
    for (const std::string& line : lines) {
        PrintLine(BuildLine(line));
        if (!settings_.print130Columns) {
            EndLine();
            out_ += ' ';
            column_ = 2;
        }
    }
    out_ += PrinterCodes(settings_.printerEndSequence);
    EndLine();
    if (settings_.print130Columns) EndLine();
}

}  // namespace browser

#include "browser/print_format.h"

#include <cstdint>

#include "translation/text_pieces.h"

namespace browser {

namespace {

constexpr int kPrintWidth = 130;
constexpr char kBoldOn = 1, kBoldOff = 2;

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

PrintOutput::PrintOutput(const settings::Settings& s, LineTranslator translate)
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
    return " " + (translate_ ? translate_(line) : std::string(line));
}

void PrintOutput::PrintLine(std::string_view line) {
    for (const translation::TextPiece& piece : translation::CutPieces(line)) {
        if (piece.kind != translation::PieceKind::Between) PrintPiece(piece.text);
        else if (piece.text[0] == kBoldOn) out_ += PrinterCodes(settings_.printerBoldOn);
        else if (piece.text[0] == kBoldOff) out_ += PrinterCodes(settings_.printerBoldOff);
        else PrintPiece(piece.text);
    }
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

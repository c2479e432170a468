#pragma once
// What the printer receives for the descriptions of catalogued files: the
// printer codes of the settings, each file's name and its description lines
// wrapped at 130 columns (never inside an address, a file name or a path),
// translated words in bold. No device here: the
// result is the byte stream, so it is tested byte for byte.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace browser {

// The bytes of a printer-code text: each blank-separated item that reads as
// a decimal number gives its low byte; other items are skipped.
std::string PrinterCodes(std::string_view text);

// The French form of a description line, with the code bytes 1 and 2 around
// translated words; empty when the stored view is printed.
using LineTranslator = std::function<std::string(std::string_view line)>;

// Builds the output of one print command: the end sequence once, then each
// file through AddFile.
class PrintOutput {
public:
    PrintOutput(const settings::Settings& s, LineTranslator translate);

    void AddFile(std::string_view name, std::span<const std::string> lines);
    const std::string& Bytes() const { return out_; }

private:
    void EndLine();
    void PrintPiece(std::string_view piece);
    void PrintLine(std::string_view line);
    std::string BuildLine(std::string_view line) const;

    const settings::Settings& settings_;
    LineTranslator translate_;
    std::string out_;
    int column_ = 1;
};

}  // namespace browser

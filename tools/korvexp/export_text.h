#pragma once
// The texts of the catalogue as the export writes them: code page 437 bytes
// in UTF-8, escaped for a CSV field or for HTML, and the fields of the
// records in readable form.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "output.h"

namespace korvexp {

enum class Escape { Csv, Html };

// Puts the code page 437 text in UTF-8, each byte as the screen draws it
// (the control range as its glyphs, a tab kept as a tab), escaped: a double
// quote doubled for a CSV field, & < > " ' as entities for HTML.
void PutText(Output& out, std::string_view cp437, Escape escape);
// The same for a text that already is UTF-8 (the export's own words).
void PutUtf8(Output& out, std::string_view utf8, Escape escape);
void PutNumber(Output& out, int64_t value);

// A packed DOS date and time as ISO 8601 ("1996-03-14T10:22:08"), made in
// `room`, or "" when the fields are no date (a month or day 0, a damaged record).
std::string_view IsoDateTime(int32_t packed, std::array<char, 19>& room);
// A disk's "DD/MM/YY" as "1996-03-14" (years 80 to 99 are 19xx), or the
// text itself when it is no such date.
std::string IsoDiskDate(std::string_view ddmmyy);
// The operation flag and the mark in words.
std::string_view Operation(uint8_t flag);
std::string_view Mark(uint8_t mark);

}  // namespace korvexp

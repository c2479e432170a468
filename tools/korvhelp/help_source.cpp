/*
 * Compiles a help topic's UTF-8 source into code page 437 lines and a window width. CompileSource
 * splits the text into views, takes the width from the first line, then checks and converts the
 * rest line by line, stopping at the first fault with a message that locates it.
 */
#include "help_source.h"

#include <charconv>
#include <vector>

#include "dos/codepage.h"

namespace korvhelp {

namespace {

namespace help_file = tui::help_file;

// The blank belongs to the word, and from_chars skips none, so a second blank before the number is
// refused.
constexpr std::string_view kWidthWord = "largeur ";
// A window at column 1 ends at column width + 4.
constexpr uint32_t kMaxWidth = 76;

// The lines are views into text, which must outlive them. A line feed at the very end adds no
// empty line: "a\n" gives one line, "a\n\nb" three.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the loop would
        // not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

int TopicOfFileName(std::string_view fileName) {
    int topic = 0;
    // Parsing stops at the first character that is no digit, so "02-fureteur.txt" gives 2; a
    // number too large for an int sets ec and gives 0.
    auto [end, ec] = std::from_chars(fileName.data(), fileName.data() + fileName.size(), topic);
    if (ec != std::errc{} || end == fileName.data() || topic < 1 || topic > help_file::kTopics) return 0;
    return topic;
}

bool CompileSource(int topic, std::string_view sourceName, std::string_view utf8, help_file::Topic& out,
                   std::string& error) {
    // Line numbers count the topic's lines from the one after the width
    // line; the source's own line number is one more.
    auto fail = [&](size_t topicLine, const std::string& what) {
        error = "help topic " + std::to_string(topic);
        if (topicLine > 0)
            error += ", line " + std::to_string(topicLine) + " (" + std::string(sourceName) + ":" +
                     std::to_string(topicLine + 1) + ")";
        else
            error += " (" + std::string(sourceName) + ")";
        error += ": " + what;
        return false;
    };

    std::vector<std::string_view> lines = SplitLines(utf8);
    if (lines.empty() || !lines[0].starts_with(kWidthWord))
        return fail(0, "the first line must give the window's width, as \"largeur 57\"");
    std::string_view number = lines[0].substr(kWidthWord.size());
    uint32_t width = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), width);
    // The number must reach the end of the line, so even a trailing blank is refused.
    if (ec != std::errc{} || end != number.data() + number.size() || width < 1 || width > kMaxWidth)
        return fail(0, "the width must be a number from 1 to " + std::to_string(kMaxWidth));
    lines.erase(lines.begin());
    while (!lines.empty() && TrimEnd(lines.back()).empty()) lines.pop_back();
    if (lines.empty()) return fail(0, "no text");

    // From here on out is overwritten, so after a later failure it holds just the lines converted
    // before it.
    out = {width, {}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t topicLine = i + 1;
        if (topicLine > help_file::kMaxLines)
            return fail(topicLine, std::to_string(lines.size()) + " lines, the viewer holds at most " +
                                       std::to_string(help_file::kMaxLines));
        const std::string_view line = TrimEnd(lines[i]);
        std::string bytes;
        // DecodeUtf8 moves at past the character it reads, which is why the loop has no step.
        for (size_t at = 0; at < line.size();) {
            const char32_t u = dos::DecodeUtf8(line, at);
            if (u == '\t') return fail(topicLine, "a tab: indent with blanks");
            const int b = u < 0x20 || u == 0xFFFD ? -1 : dos::UnicodeToCp437(u);
            if (b < 0) return fail(topicLine, "a character that code page 437 does not have");
            bytes += static_cast<char>(b);
        }
        // One byte is one column here, so an "é" counts once although it takes two bytes in the
        // source.
        if (bytes.size() > width)
            return fail(topicLine, std::to_string(bytes.size()) + " characters, wider than the window's " +
                                       std::to_string(width));
        out.lines.push_back(std::move(bytes));
    }
    return true;
}

}  // namespace korvhelp

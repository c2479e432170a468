// One of the DOS tool adapters; the build names the tool with DOSTOOL.
#include <iostream>
#include <streambuf>

#include "tool.h"

namespace {

// Archive member names come from the disk: their control bytes are shown as
// "?" so that no name can send escape sequences to a terminal.
class PrintableOnly : public std::streambuf {
public:
    explicit PrintableOnly(std::streambuf* to) : to_(to) {}

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        auto c = static_cast<unsigned char>(traits_type::to_char_type(ch));
        if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F) c = '?';
        return to_->sputc(static_cast<char>(c));
    }
    int sync() override { return to_->pubsync(); }

private:
    std::streambuf* to_;
};

}  // namespace

int main(int argc, char** argv) {
    PrintableOnly out(std::cout.rdbuf()), err(std::cerr.rdbuf());
    std::ostream safeOut(&out), safeErr(&err);
    std::vector<std::string> args(argv + 1, argv + argc);
    int code = dostools::RunTool(dostools::Tool::DOSTOOL, args, safeOut, safeErr);
    safeOut.flush();
    safeErr.flush();
    std::cout.flush();
    return code;
}

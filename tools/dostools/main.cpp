// One of the DOS tool adapters; the build names the tool with DOSTOOL.
#include <iostream>
#include <streambuf>

#include "names.h"
#include "tool.h"

namespace {

// Names come from archives and disks: whatever the adapter prints goes
// through TerminalSafe, so that no name can send a control sequence to the
// terminal.
class PrintableOnly : public std::streambuf {
public:
    explicit PrintableOnly(std::streambuf* to) : to_(to) {}
    ~PrintableOnly() override { Put(safe_.Finish()); }

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        return Put(safe_.Feed(traits_type::to_char_type(ch))) ? ch : traits_type::eof();
    }
    int sync() override { return to_->pubsync(); }

private:
    bool Put(const std::string& text) {
        return to_->sputn(text.data(), static_cast<std::streamsize>(text.size())) ==
               static_cast<std::streamsize>(text.size());
    }

    std::streambuf* to_;
    dostools::TerminalSafe safe_;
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

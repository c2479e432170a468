#pragma once
// The export's output: a large buffer written to the file whenever it fills,
// into which the writers put text directly. Without a file it keeps
// everything it is given, for a text made once and put many times.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace korvexp {

class Output {
public:
    explicit Output(std::FILE* file = nullptr) : file_(file), buffer_(file ? kBlock : 256) {}

    void Put(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        used_ += text.size();
    }
    void Put(char c) {
        *Room(1) = c;
        ++used_;
    }
    // Room for n more bytes: write them there, then tell where they end.
    char* Room(size_t n) {
        if (used_ + n > buffer_.size()) MakeRoom(n);
        return buffer_.data() + used_;
    }
    void Written(const char* end) { used_ = static_cast<size_t>(end - buffer_.data()); }

    bool Flush();   // false once a write failed
    std::string_view View() const { return {buffer_.data(), used_}; }   // what is not written yet

private:
    static constexpr size_t kBlock = 4 << 20;
    void MakeRoom(size_t n);

    std::FILE* file_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace korvexp

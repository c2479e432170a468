#include "dos/terminal/cursor_report.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace dos::term {

std::optional<CursorCell> ParseCursorReport(std::string_view bytes) {
    for (size_t start = bytes.find("\x1b["); start != std::string_view::npos;
         start = bytes.find("\x1b[", start + 1)) {
        int numbers[2] = {0, 0};
        int which = 0;
        bool digits = false;
        for (size_t i = start + 2; i < bytes.size(); ++i) {
            char c = bytes[i];
            if (c >= '0' && c <= '9' && numbers[which] < 10000) {
                numbers[which] = numbers[which] * 10 + (c - '0');
                digits = true;
            } else if (c == ';' && which == 0 && digits) {
                which = 1;
                digits = false;
            } else if (c == 'R' && which == 1 && digits && numbers[0] > 0 && numbers[1] > 0) {
                return CursorCell{numbers[0], numbers[1]};
            } else {
                break;
            }
        }
    }
    return std::nullopt;
}

std::optional<CursorCell> AskCursorPosition(int fd, int timeoutMs) {
    termios before;
    if (tcgetattr(fd, &before) != 0) return std::nullopt;
    termios quiet = before;
    quiet.c_lflag &= ~(ICANON | ECHO);
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &quiet);
    std::optional<CursorCell> cell;
    if (write(fd, "\x1b[6n", 4) == 4) {
        std::string answer;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!cell && answer.size() < 256) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[64];
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            answer.append(buffer, static_cast<size_t>(n));
            cell = ParseCursorReport(answer);
        }
    }
    tcsetattr(fd, TCSANOW, &before);
    return cell;
}

}  // namespace dos::term

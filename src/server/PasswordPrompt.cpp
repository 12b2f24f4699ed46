#include "server/PasswordPrompt.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vantor::server {

namespace {

// One line from standard input without its line end; nothing at the end of the input.
std::optional<std::string> readLine() {
    std::string line;
    char ch = 0;
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, &ch, 1);
        if (n <= 0) {
            if (line.empty()) {
                return std::nullopt;
            }
            break;
        }
        if (ch == '\n') {
            break;
        }
        line.push_back(ch);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Restores the terminal however the read ends.
class EchoOff {
public:
    EchoOff() {
        if (::tcgetattr(STDIN_FILENO, &saved_) == 0) {
            termios quiet = saved_;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            active_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        }
    }
    ~EchoOff() {
        if (active_) {
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

std::optional<std::string> promptHidden(const char* prompt) {
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    std::optional<std::string> line;
    {
        EchoOff quiet;
        line = readLine();
    }
    std::fputs("\n", stderr);
    return line;
}

} // namespace

std::optional<QString> readNewPassword(QString* problem) {
    std::optional<std::string> first;
    if (::isatty(STDIN_FILENO)) {
        first = promptHidden("Password: ");
        if (first) {
            const std::optional<std::string> second = promptHidden("Password again: ");
            if (!second || *second != *first) {
                *problem = QStringLiteral("the two passwords differ");
                return std::nullopt;
            }
        }
    } else {
        first = readLine();
    }
    if (!first || first->empty()) {
        *problem = QStringLiteral("no password given");
        return std::nullopt;
    }
    return QString::fromLocal8Bit(first->data(), qsizetype(first->size()));
}

} // namespace vantor::server

// A terminal that honours the window-size request, for the end-to-end
// tests: runs a command on a pseudo-terminal of its own terminal's size,
// relays the bytes both ways, and answers each "ESC [ 8 ; ROWS ; COLS t"
// the command writes by giving the pseudo-terminal that size (the command
// then gets SIGWINCH). Each answered request is written to the file that
// RESIZER_LOG names, "ROWS COLS" a line. Ends with the command's status.
//
//   resizer COMMAND [ARG...]
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

void writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

// The requests in what the command wrote; the unfinished end of `seen` is
// kept for the next read.
void answerRequests(std::string& seen, int master) {
    static const std::regex request("\x1b\\[8;([0-9]{1,4});([0-9]{1,4})t");
    std::smatch m;
    while (std::regex_search(seen, m, request)) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(std::stoi(m[1]));
        ws.ws_col = static_cast<unsigned short>(std::stoi(m[2]));
        ioctl(master, TIOCSWINSZ, &ws);
        if (const char* log = std::getenv("RESIZER_LOG")) {
            if (FILE* f = std::fopen(log, "a")) {
                std::fprintf(f, "%d %d\n", ws.ws_row, ws.ws_col);
                std::fclose(f);
            }
        }
        seen.erase(0, static_cast<size_t>(m.position(0) + m.length(0)));
    }
    const size_t esc = seen.rfind('\x1b');
    seen = esc == std::string::npos || seen.size() - esc > 16 ? std::string() : seen.substr(esc);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: resizer COMMAND [ARG...]\n");
        return 2;
    }
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) ws = {24, 80, 0, 0};
    termios saved{};
    const bool tty = tcgetattr(STDIN_FILENO, &saved) == 0;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return 2;
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (tty) {
        termios raw = saved;
        cfmakeraw(&raw);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    std::string seen;
    bool input = true;
    for (;;) {
        pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(fds, input ? 2 : 1, -1) < 0) continue;
        char buf[4096];
        if (fds[0].revents) {
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;  // the command has ended
            writeAll(STDOUT_FILENO, buf, static_cast<size_t>(n));
            seen.append(buf, static_cast<size_t>(n));
            answerRequests(seen, master);
        }
        if (input && fds[1].revents) {
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0)
                input = false;
            else
                writeAll(master, buf, static_cast<size_t>(n));
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

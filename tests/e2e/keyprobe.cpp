// Test-only probe of the terminal platform, driven by the e2e scripts.
//   keyprobe [keys] [num]  show each key's (ascii, scan) pair; Ctrl-X ends
//                          (num: with the program's Num Lock on)
//   keyprobe glyphs        draw the known grid; any key ends (status 7)
//   keyprobe glyphs --dump print that grid (text, then attributes as shown:
//                          a blank shows only its background)
//   keyprobe decode        read `tmux capture-pane -e -p -N` output, print
//                          the grid it shows in the --dump format
//   keyprobe size          a grid with its edges marked; Ctrl-X ends
//   keyprobe exec PATH     hand over to PATH; on failure show errno
//   keyprobe printer [feed] printer status (and a page) on stdout
//   keyprobe clock         date, time and ticks on stdout
//   keyprobe waiting       a wait that times out, then keyWaiting() and the key
//   keyprobe leave         a grid; any key calls exit(4) without finish()
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "common/keys.h"
#include "platform/platform.h"
#include "text/cp437.h"

namespace p = sky::platform;

namespace {

p::Grid grid;

void clear(uint8_t attr = 7) {
    for (auto& row : grid)
        for (auto& cell : row) cell = {32, attr};
}

// Text in CP437 bytes at 1-based (row, col).
void put(int row, int col, const std::string& text, uint8_t attr = 7) {
    for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) <= p::screenCols; ++i)
        grid[row - 1][col - 1 + static_cast<int>(i)] = {static_cast<uint8_t>(text[i]), attr};
}

void show(int row = 1, int col = 1, bool cursor = false) { p::present(grid, row, col, cursor); }

constexpr uint8_t CTRL_X = sky::keys::CTRL_X;

int keysMode(bool numLock) {
    p::init();
    if (numLock) p::setLocks({.num = true});
    std::vector<std::string> history;
    int count = 0;
    for (;;) {
        clear();
        put(1, 1, "KEYPROBE keys PID " + std::to_string(getpid()));
        put(3, 1, "COUNT " + std::to_string(count));
        for (std::size_t i = 0; i < history.size() && i < 20; ++i)
            put(6 + static_cast<int>(i), 1, history[history.size() - 1 - i]);
        if (!history.empty()) put(4, 1, "LAST " + history.back());
        show();
        p::Key k;
        if (!p::readKey(k)) continue;
        if (k.ascii == CTRL_X) break;
        ++count;
        history.push_back(std::to_string(k.ascii) + " " + std::to_string(k.scan));
    }
    p::finish();
    return 0;
}

void glyphGrid() {
    clear();
    put(1, 1, std::string(80, ' '), 0x1F);
    put(1, 1, " KEYPROBE GLYPHS ", 0x1F);
    for (int i = 0; i < 256; ++i)
        grid[2 + i / 32][(i % 32) * 2] = {static_cast<uint8_t>(i), 7};
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            auto a = static_cast<uint8_t>(bg << 4 | fg);
            grid[11 + bg][fg * 3] = {static_cast<uint8_t>('A' + fg), a};
            grid[11 + bg][fg * 3 + 1] = {static_cast<uint8_t>('a' + fg), a};
            grid[11 + bg][50 + fg] = {static_cast<uint8_t>('A' + fg), static_cast<uint8_t>(0x80 | a)};
        }
    put(21, 1, "\xC9\xCD\xCD\xCD\xBB \xDA\xC4\xBF \xB0\xB1\xB2\xDB \xF8\xFE\x10\x11\x18\x19\x1A\x1B\x7F",
        0x4E);
    grid[24][79] = {0xFE, 0x2F};
}

// What a cell shows: a blank shows its background only (a terminal that
// erases with the background colour keeps no foreground for it).
uint8_t visibleAttr(const p::Cell& cell) {
    bool blank = cell.ch == 32 || cell.ch == 0 || cell.ch == 255;
    return blank ? static_cast<uint8_t>((cell.attr & 0x70) | 7) : cell.attr;
}

std::string dumpGrid(const p::Grid& g) {
    std::string out;
    for (const auto& row : g) {
        for (const auto& cell : row) sky::text::appendUtf8(out, cell.ch);
        out += '\n';
    }
    static const char* hex = "0123456789ABCDEF";
    for (const auto& row : g) {
        for (const auto& cell : row) {
            uint8_t a = visibleAttr(cell);
            out += hex[a >> 4];
            out += hex[a & 15];
        }
        out += '\n';
    }
    return out;
}

int glyphsMode(bool dump) {
    glyphGrid();
    if (dump) {
        std::cout << dumpGrid(grid);
        return 0;
    }
    p::init();
    show(23, 10, true);
    p::Key k;
    p::readKey(k);
    p::finish();
    return 7;
}

// ANSI colour number to text palette number (the map is its own inverse).
constexpr int PALETTE_OF_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int decodeMode() {
    std::string in((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    p::Grid g;
    for (auto& row : g)
        for (auto& cell : row) cell = {32, 7};
    int fg = -1, bg = -1, row = 0, col = 0;
    bool bold = false, blink = false;
    auto attr = [&] {
        int f = fg < 0 ? 7 : fg;
        if (bold && f < 8) f += 8;
        int b = bg < 0 ? 0 : bg;
        int a = (PALETTE_OF_ANSI[f & 7] + (f & 8)) | (PALETTE_OF_ANSI[b & 7] << 4) | (blink ? 0x80 : 0);
        return static_cast<uint8_t>(a);
    };
    for (std::size_t i = 0; i < in.size();) {
        auto c = static_cast<unsigned char>(in[i]);
        if (c == 0x1b && i + 1 < in.size() && in[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < in.size() && !(in[j] >= 0x40 && in[j] <= 0x7e)) ++j;
            if (j < in.size() && in[j] == 'm') {
                std::vector<int> ps;
                std::string params = in.substr(i + 2, j - i - 2);
                std::size_t s = 0;
                for (;;) {
                    std::size_t e = params.find_first_of(";:", s);
                    std::string part = params.substr(s, e == std::string::npos ? std::string::npos : e - s);
                    ps.push_back(part.empty() ? 0 : std::stoi(part));
                    if (e == std::string::npos) break;
                    s = e + 1;
                }
                for (std::size_t k = 0; k < ps.size(); ++k) {
                    int v = ps[k];
                    if (v == 0) {
                        fg = bg = -1;
                        bold = blink = false;
                    } else if (v == 1) {
                        bold = true;
                    } else if (v == 22) {
                        bold = false;
                    } else if (v == 5) {
                        blink = true;
                    } else if (v == 25) {
                        blink = false;
                    } else if (v >= 30 && v <= 37) {
                        fg = v - 30;
                    } else if (v == 39) {
                        fg = -1;
                    } else if (v >= 40 && v <= 47) {
                        bg = v - 40;
                    } else if (v == 49) {
                        bg = -1;
                    } else if (v >= 90 && v <= 97) {
                        fg = v - 90 + 8;
                    } else if (v >= 100 && v <= 107) {
                        bg = v - 100 + 8;
                    } else if ((v == 38 || v == 48) && k + 2 < ps.size() && ps[k + 1] == 5) {
                        (v == 38 ? fg : bg) = ps[k + 2];
                        k += 2;
                    }
                }
            }
            i = j + 1;
            continue;
        }
        if (c == '\n') {
            ++row;
            col = 0;
            ++i;
            continue;
        }
        char32_t u = c;
        int extra = 0;
        if (c >= 0xF0) {
            u = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            u = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            u = c & 0x1F;
            extra = 1;
        }
        for (int k = 0; k < extra && i + 1 < in.size(); ++k)
            u = (u << 6) | (static_cast<unsigned char>(in[++i]) & 0x3F);
        ++i;
        uint8_t ch = u == 0x20 ? 32 : sky::text::fromUnicode(u);
        if (row < p::screenRows && col < p::screenCols) g[row][col] = {ch, attr()};
        ++col;
    }
    std::cout << dumpGrid(g);
    return 0;
}

int waitForCtrlX() {
    for (;;) {
        p::Key k;
        if (p::readKey(k) && k.ascii == CTRL_X) break;
    }
    p::finish();
    return 0;
}

int sizeMode() {
    p::init();
    clear(0x17);
    put(1, 1, "SIZE TEST", 0x1F);
    put(1, 71, "RIGHT EDGE", 0x1F);
    put(25, 1, "BOTTOM ROW", 0x1F);
    put(25, 71, "LAST CORNR", 0x1F);
    show();
    return waitForCtrlX();
}

int execMode(const std::string& path) {
    p::init();
    clear();
    put(1, 1, "HANDING OVER TO " + path);
    show(2, 1);
    p::execProgram(path);
    int err = errno;
    put(3, 1, "EXEC FAILED errno=" + std::to_string(err));
    show(4, 1);
    return waitForCtrlX();
}

int waitingMode() {
    p::init();
    clear();
    put(1, 1, "KEYPROBE waiting");
    show();
    p::Key k;
    bool got = p::readKey(k, 200);
    put(2, 1, got ? "KEY BEFORE TIME-OUT" : "TIMED OUT");
    show();
    while (!p::keyWaiting()) p::sleepTicks(1);
    put(3, 1, "WAITING");
    show();
    if (p::readKey(k, 0)) put(4, 1, "LAST " + std::to_string(k.ascii) + " " + std::to_string(k.scan));
    put(5, 1, p::keyWaiting() ? "MORE" : "NO MORE");
    show();
    return waitForCtrlX();
}

int leaveMode() {
    p::init();
    clear(0x1E);
    put(1, 1, "LEFT WITHOUT FINISH", 0x1F);
    show(2, 1);
    p::Key k;
    p::readKey(k);
    std::exit(4);
}

int printerMode(bool feed) {
    std::printf("READY %d\n", p::printerReady() ? 1 : 0);
    if (feed) {
        p::printerLine("LINE ONE");
        p::printerLine("\xC9\xCD\xBB");
        p::printerLine("");
        std::printf("FED %d\n", p::printerFormFeed() ? 1 : 0);
    }
    return 0;
}

int clockMode() {
    sky::DateTime d = p::now();
    std::printf("NOW %04d-%02d-%02d %d %02d:%02d:%02d\n", d.year, d.month, d.day, d.weekday, d.hour, d.minute,
                d.second);
    double t0 = p::ticks();
    p::sleepTicks(3.64);  // a fifth of a second
    double dt = p::ticks() - t0;
    std::printf("SLEPT %s\n", dt >= 3.6 && dt < 18.2 ? "OK" : "WRONG");
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "keys";
    std::string arg = argc > 2 ? argv[2] : "";
    if (mode == "keys") return keysMode(arg == "num");
    if (mode == "glyphs") return glyphsMode(arg == "--dump");
    if (mode == "decode") return decodeMode();
    if (mode == "size") return sizeMode();
    if (mode == "exec") return execMode(arg);
    if (mode == "printer") return printerMode(arg == "feed");
    if (mode == "clock") return clockMode();
    if (mode == "leave") return leaveMode();
    if (mode == "waiting") return waitingMode();
    std::fprintf(stderr, "keyprobe: unknown mode %s\n", mode.c_str());
    return 2;
}

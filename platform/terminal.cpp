// Placeholder terminal platform (replaced by the ncursesw implementation).
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/platform.h"

namespace sky::platform {
void init() {}
void finish() {}
void present(const Grid&, int, int, bool) {}
bool readKey(Key&, int) { return false; }
bool keyWaiting() { return false; }
static Locks locks;
Locks getLocks() { return locks; }
void setLocks(const Locks& l) { locks = l; }
double ticks() { return 0; }
DateTime now() { return {}; }
void sleepTicks(double) {}
void tone(int, double) {}
void beep() {}
bool printerReady() { return false; }
void printerLine(std::string_view) {}
bool printerFormFeed() { return false; }
void execProgram(const std::string&) { errno = ENOEXEC; }
}  // namespace sky::platform

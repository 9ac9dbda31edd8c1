// The position feed's half of the platform: one UDP socket, waited on
// together with the keyboard (and one more descriptor, such as gpsd's), so
// that a program following a feed uses no CPU between datagrams. The
// terminal platform's is a real socket (terminal_feed.cpp); the scripted
// platform's plays datagrams placed on its virtual clock.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace sky::platform {

struct Datagram {
    std::string bytes;   // cut at maxDatagramBytes
    std::string sender;  // "127.0.0.1:5500"
    bool oversize = false;  // longer than maxDatagramBytes
};
constexpr size_t maxDatagramBytes = 2048;
// The most datagrams one wait takes, so that a flood leaves room for keys.
constexpr size_t datagramBatch = 256;

// Binds the socket to a numeric IPv4 or IPv6 address and port. "" when
// bound, else why not.
std::string openFeed(const std::string& address, int port);
void closeFeed();

// What ended a wait.
enum class Woken { key, datagrams, descriptor, timeout };

// Waits up to timeoutMs (< 0: for ever) for a key (the terminal's, when it
// is taken), datagrams (up to datagramBatch of them, appended) or input
// on otherFd (>= 0). The grid last presented is shown before the wait.
Woken waitFeed(Key& key, std::vector<Datagram>& datagrams, int timeoutMs, int otherFd = -1);

// Wall-clock time as Unix seconds (the scripted platform's virtual one).
double unixNow();

}  // namespace sky::platform

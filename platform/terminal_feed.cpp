// The position feed's UDP socket, waited on with the terminal's keys.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/feed.h"
#include "platform/terminal_parts.h"

namespace sky::platform {

namespace {

int feedFd = -1;

double monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string senderText(const sockaddr_storage& from) {
    char host[INET6_ADDRSTRLEN] = "?";
    int port = 0;
    if (from.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&from);
        inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
        port = ntohs(a->sin_port);
        return std::string(host) + ":" + std::to_string(port);
    }
    if (from.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&from);
        inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
        port = ntohs(a->sin6_port);
        return "[" + std::string(host) + "]:" + std::to_string(port);
    }
    return host;
}

// Takes what waits on the socket, at most datagramBatch datagrams.
void drain(std::vector<Datagram>& datagrams) {
    char buf[maxDatagramBytes + 1];
    for (size_t i = 0; i < datagramBatch; ++i) {
        sockaddr_storage from{};
        socklen_t len = sizeof from;
        const ssize_t n = recvfrom(feedFd, buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC,
                                   reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) return;
        Datagram d;
        const size_t kept = std::min<size_t>(static_cast<size_t>(n), maxDatagramBytes);
        d.bytes.assign(buf, kept);
        d.oversize = static_cast<size_t>(n) > maxDatagramBytes;
        d.sender = senderText(from);
        datagrams.push_back(std::move(d));
    }
}

}  // namespace

std::string openFeed(const std::string& address, int port) {
    closeFeed();
    sockaddr_storage addr{};
    socklen_t len = 0;
    auto* a4 = reinterpret_cast<sockaddr_in*>(&addr);
    auto* a6 = reinterpret_cast<sockaddr_in6*>(&addr);
    if (inet_pton(AF_INET, address.c_str(), &a4->sin_addr) == 1) {
        a4->sin_family = AF_INET;
        a4->sin_port = htons(static_cast<uint16_t>(port));
        len = sizeof *a4;
    } else if (inet_pton(AF_INET6, address.c_str(), &a6->sin6_addr) == 1) {
        a6->sin6_family = AF_INET6;
        a6->sin6_port = htons(static_cast<uint16_t>(port));
        len = sizeof *a6;
    } else {
        return "not a numeric IPv4 or IPv6 address: " + address;
    }
    const int fd = socket(addr.ss_family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return std::strerror(errno);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
        const std::string why = std::strerror(errno);
        close(fd);
        return why;
    }
    feedFd = fd;
    return "";
}

void closeFeed() {
    if (feedFd >= 0) close(feedFd);
    feedFd = -1;
}

Woken waitFeed(Key& key, std::vector<Datagram>& datagrams, int timeoutMs, int otherFd) {
    using detail::term;
    if (!term.pending.empty()) {
        key = term.pending.front();
        term.pending.pop_front();
        return Woken::key;
    }
    const double deadline = monotonicMs() + timeoutMs;
    for (;;) {
        pollfd fds[3];
        nfds_t n = 0;
        int keyAt = -1, feedAt = -1, otherAt = -1;
        if (term.active) fds[keyAt = static_cast<int>(n++)] = {term.inFd, POLLIN, 0};
        if (feedFd >= 0) fds[feedAt = static_cast<int>(n++)] = {feedFd, POLLIN, 0};
        if (otherFd >= 0) fds[otherAt = static_cast<int>(n++)] = {otherFd, POLLIN, 0};
        int waitMs = -1;
        if (timeoutMs >= 0) {
            const double left = deadline - monotonicMs();
            waitMs = left > 0 ? static_cast<int>(left + 0.999) : 0;
        }
        const int ready = poll(fds, n, waitMs);
        // A signal ends the wait too: the caller looks at what it asked.
        if (ready < 0) return Woken::timeout;
        if (ready > 0) {
            if (keyAt >= 0 && fds[keyAt].revents) {
                if (readKey(key, 0)) return Woken::key;
            }
            if (feedAt >= 0 && (fds[feedAt].revents & POLLIN)) {
                drain(datagrams);
                if (!datagrams.empty()) return Woken::datagrams;
            }
            if (otherAt >= 0 && fds[otherAt].revents) return Woken::descriptor;
        }
        if (timeoutMs >= 0 && monotonicMs() >= deadline) return Woken::timeout;
    }
}

double unixNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace sky::platform

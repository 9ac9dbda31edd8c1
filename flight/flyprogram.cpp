#include "flight/flyprogram.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "airports/database.h"
#include "flight/feedtext.h"
#include "flight/flightlog.h"
#include "flight/flyscreen.h"
#include "flight/gpsdfeed.h"
#include "flight/options.h"
#include "flight/replay.h"
#include "platform/feed.h"
#include "common/keys.h"
#include "text/cp437.h"
#include "toolkit/paths.h"
#include "toolkit/services.h"
#include "tools/cli.h"

namespace sky::flight {

namespace {

volatile sig_atomic_t stopAsked = 0;
void askStop(int) { stopAsked = 1; }

[[noreturn]] void badArgs(const std::string& what) { throw util::Failure(2, what); }

int portOf(const std::string& text, const std::string& what) {
    int port = 0;
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos ||
        (port = std::stoi(text)) < 1 || port > 65535)
        badArgs(what + ": the port must be a number from 1 to 65535 (got \"" + text + "\")");
    return port;
}

// "ADDR:PORT", "[V6]:PORT".
std::pair<std::string, std::string> hostAndPort(const std::string& text) {
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos) return {text, ""};
        return {text.substr(1, close - 1), close + 1 < text.size() && text[close + 1] == ':' ? text.substr(close + 2) : ""};
    }
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || text.find(':') != colon) return {text, ""};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A short, defanged piece of an outside text for a message.
std::string quoted(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 60)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

}  // namespace

std::string senderHost(const std::string& sender) {
    if (!sender.empty() && sender[0] == '[') return sender.substr(1, sender.find(']') - 1);
    return sender.substr(0, sender.rfind(':'));
}

ParsedArgs parseFlyArgs(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    FlyOptions o;
    std::vector<std::string> words;
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            std::string a = args[i];
            std::optional<std::string> value;
            if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
                value = a.substr(a.find('=') + 1);
                a = a.substr(0, a.find('='));
            }
            auto next = [&]() -> std::string {
                if (value) return *value;
                if (i + 1 >= args.size()) badArgs(a + " needs a value");
                return args[++i];
            };
            auto flag = [&]() {
                if (value) badArgs(a + " takes no value");
            };
            if (a == "--help") {
                std::fputs(flyUsage, stdout);
                parsed.status = std::fflush(stdout) == 0 ? 0 : 1;
                return parsed;
            }
            if (a == "--version") {
                std::printf("skyfly %s\n", SKY_VERSION);
                parsed.status = std::fflush(stdout) == 0 ? 0 : 1;
                return parsed;
            }
            if (a == "--listen") {
                const auto [host, port] = hostAndPort(next());
                if (host.empty() || port.empty()) badArgs("--listen takes ADDR:PORT (got \"" + quoted(args[i]) + "\")");
                o.listenAddress = host;
                o.listenPort = portOf(port, "--listen");
            } else if (a == "--from") {
                o.from = next();
                if (o.from->empty()) badArgs("--from needs an address");
                if (!o.from->empty() && (*o.from)[0] == '[') o.from = o.from->substr(1, o.from->find(']') - 1);
            } else if (a == "--gpsd") {
                o.gpsd = true;
                if (value) {
                    const auto [host, port] = hostAndPort(*value);
                    if (!host.empty()) o.gpsdHost = host;
                    if (!port.empty()) o.gpsdPort = std::to_string(portOf(port, "--gpsd"));
                }
            } else if (a == "--replay") {
                o.replay = next();
            } else if (a == "--rate") {
                const std::string t = next();
                try {
                    size_t used = 0;
                    o.rate = std::stod(t, &used);
                    if (used != t.size()) throw std::invalid_argument(t);
                } catch (const std::exception&) {
                    badArgs("--rate must be a number (got \"" + quoted(t) + "\")");
                }
                if (!(o.rate >= 0.01 && o.rate <= 10000)) badArgs("--rate must be between 0.01 and 10000 (got " + quoted(t) + ")");
            } else if (a == "--track") {
                o.track = next();
            } else if (a == "--log") {
                flag();
                o.log = true;
            } else if (a == "--json") {
                flag();
                o.json = true;
            } else if (a.size() > 1 && a[0] == '-') {
                badArgs("unknown option " + quoted(a) + " (try --help)");
            } else {
                words.push_back(a);
            }
        }
        if (words.size() > 1) badArgs("one plan at a time (try --help)");
        if (o.gpsd && !o.replay.empty()) badArgs("--gpsd and --replay: choose one source");
        if (o.rate != 1 && o.replay.empty()) badArgs("--rate is for --replay");
    } catch (const util::Failure& f) {
        std::fprintf(stderr, "skyfly: %s\n", f.what());
        parsed.status = 2;
        return parsed;
    }
    if (!words.empty()) o.plan = words[0];
    parsed.options = o;
    return parsed;
}

int followFlight(const FlyOptions& options, FlightPlanFile& file, bool screen) {
    const FlightRoute& route = file.route;
    FollowState state = startState(route);
    long foreign = 0;
    bool stored = false;
    std::string message;
    std::vector<TrackPoint> track;
    size_t trackWritten = 0;

    // The source.
    std::vector<ReplayLine> replay;
    size_t replayNext = 0;
    Gpsd gpsd;
    std::string listening = "UDP " + options.listenAddress + ":" + std::to_string(options.listenPort);
    if (!options.replay.empty()) {
        std::string bytes;
        try {
            bytes = util::readBounded(options.replay, maxReplayBytes);
        } catch (const util::Failure& f) {
            std::fprintf(stderr, "skyfly: %s\n", f.what());
            return 1;
        }
        replay = readReplay(bytes);
        listening = "replay " + baseName(options.replay);
    } else if (options.gpsd) {
        std::string why;
        gpsd = gpsdOpen(options.gpsdHost, options.gpsdPort, why);
        if (!gpsd) {
            std::fprintf(stderr, "skyfly: gpsd at %s:%s: %s\n", options.gpsdHost.c_str(), options.gpsdPort.c_str(), why.c_str());
            return 1;
        }
        listening = "gpsd " + options.gpsdHost + ":" + options.gpsdPort;
    }
    const double startedAt = platform::ticks() / 18.2;
    auto now = [] { return platform::ticks() / 18.2; };
    // The follower's clock: in a replay the recording's own seconds, so
    // that its silences and moves count as they happened at any rate.
    const double pace = replay.empty() ? 1 : options.rate;
    auto followClock = [&] { return (now() - startedAt) * pace; };

    auto writeTrack = [&](bool last) {
        if (options.track.empty() || (track.size() == trackWritten && !last)) return;
        try {
            airports::StagedFiles files;
            files.stage(options.track, trackGpx(track, file.route.points.front().name + " - " + file.route.points.back().name));
            files.commit();
            trackWritten = track.size();
        } catch (const airports::WriteError& e) {
            message = " Track not written: " + std::string(e.what()).substr(0, 60) + " ";
            if (!screen) std::fprintf(stderr, "skyfly: the track was not written to %s: %s\n", options.track.c_str(), e.what());
        }
    };
    auto store = [&]() {
        try {
            storeActuals(file.path, state, route);
            stored = true;
            message = "";
        } catch (const PlanProblem& p) {
            message = " " + std::string(p.what()).substr(0, 70) + " ";
            if (!screen) std::fprintf(stderr, "skyfly: %s\n", p.what());
        }
    };
    auto tell = [&](const std::vector<FlightEvent>& events) {
        for (const FlightEvent& e : events) {
            if (screen) {
                message = " " + text::fromUtf8(eventLine(e, state, route)).substr(0, 76) + " ";
            } else {
                std::printf("%s\n", (options.json ? eventJson(e, state, route) : eventLine(e, state, route)).c_str());
                std::fflush(stdout);
            }
            if (e.kind == FlightEvent::Kind::passed || e.kind == FlightEvent::Kind::takeoff) stored = false;
            if (e.kind == FlightEvent::Kind::arrival) {
                store();
                if (screen && stored) message = " Arrived: actual times stored in the plan.   Q Quit ";
            }
        }
    };
    auto takeFix = [&](const Fix& fix, FeedKind feed, const std::string& sender, double received) {
        FollowStep step = followFix(state, route, fix, feed, sender, received, followClock());
        state = std::move(step.state);
        if (step.accepted) {
            // One point a moment: the sentences of one second (RMC, GGA) make one.
            if (!track.empty() && track.back().utc == *state.last->utc) {
                if (fix.altitudeFt) track.back().altitudeFt = fix.altitudeFt;
            } else {
                track.push_back({state.last->lat, state.last->lon, *state.last->utc, fix.altitudeFt});
            }
            if (track.size() - trackWritten >= 30) writeTrack(false);
        }
        tell(step.events);
    };
    auto takeText = [&](std::string_view bytes, const std::string& sender, double received) {
        for (const Reading& r : readDatagram(bytes)) {
            if (r.kind == Reading::Kind::bad) state = followBad(std::move(state), r.problem);
            if (r.kind == Reading::Kind::position) takeFix(r.fix, r.feed, sender, received);
        }
    };

    if (!screen) {
        struct sigaction sa{};
        sa.sa_handler = askStop;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
    }
    std::vector<platform::Datagram> datagrams;
    bool askingQuit = false;
    int status = 0;
    for (;;) {
        if (screen) {
            FlightScreen view{state, route, baseName(file.path), listening, foreign, message, stored};
            if (askingQuit) view.message = " The actual times are not stored yet. Store them before leaving? Y/N ";
            drawFlight(view);
        }
        if (stopAsked) break;
        // The next moment something is due: a replay line, the feed's silence.
        std::optional<double> wait = secondsToTick(state, followClock());
        if (wait) *wait /= pace;
        if (replayNext < replay.size()) {
            const double due = startedAt + replay[replayNext].at / options.rate - now();
            wait = wait ? std::min(*wait, due) : due;
        } else if (!replay.empty() && !screen) {
            break;  // played
        }
        const int timeoutMs = wait ? static_cast<int>(std::ceil(std::max(0.0, *wait) * 1000)) : -1;
        platform::Key key;
        datagrams.clear();
        const platform::Woken woken =
            platform::waitFeed(key, datagrams, timeoutMs, gpsd ? gpsdDescriptor(*gpsd) : -1);
        if (woken == platform::Woken::key && screen) {
            const char c = static_cast<char>(std::toupper(key.ascii));
            if (askingQuit) {
                if (c == 'Y' || c == 'N' || key.ascii == keys::ESC) {
                    askingQuit = false;
                    if (c == 'Y') store();
                    if (c == 'N' || stored) break;
                }
                continue;
            }
            if (c == 'S') {
                if (!state.passedUtc[0]) {
                    message = " No takeoff yet: there is no actual time to store. ";
                    toolkit::TONE(toolkit::tones::refusal);
                } else {
                    store();
                }
            } else if (c == 'Q' || key.ascii == keys::ESC) {
                if (state.passedUtc[0] && !stored)
                    askingQuit = true;
                else
                    break;
            }
        }
        for (const platform::Datagram& d : datagrams) {
            if (options.from && senderHost(d.sender) != *options.from) {
                ++foreign;
                continue;
            }
            if (d.oversize) {
                state = followBad(std::move(state), Problem::oversize);
                continue;
            }
            takeText(d.bytes, d.sender, platform::unixNow());
        }
        if (gpsd && woken == platform::Woken::descriptor) {
            std::vector<Fix> fixes;
            const bool alive = gpsdRead(*gpsd, fixes);
            for (const Fix& f : fixes) takeFix(f, FeedKind::gpsd, options.gpsdHost + ":" + options.gpsdPort, platform::unixNow());
            if (!alive) {
                gpsd.reset();
                message = " gpsd has gone ";
                if (!screen) {
                    std::fprintf(stderr, "skyfly: gpsd has gone\n");
                    status = 1;
                    break;
                }
            }
        }
        while (replayNext < replay.size() && startedAt + replay[replayNext].at / options.rate <= now() + 1e-9) {
            const ReplayLine& line = replay[replayNext++];
            takeText(line.text, "", line.received.value_or(platform::unixNow()));
        }
        FollowStep tick = followTick(std::move(state), followClock(), platform::unixNow());
        state = std::move(tick.state);
        tell(tick.events);
        if (!screen && state.arrivalUtc) break;
    }
    writeTrack(true);
    return status;
}

}  // namespace sky::flight

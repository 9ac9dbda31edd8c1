#include "tools/cli.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <strings.h>

#include "text/cp437.h"
#include "toolkit/errors.h"
#include "toolkit/stripblk.h"
#include "tools/json.h"

namespace sky::util {

namespace {

// A bound as the message gives it: "90", "0.5".
std::string figure(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

std::string got(const std::string& text) { return " (got " + text::defanged(text) + ")"; }

// Degrees with an optional hemisphere letter: `plus` keeps the sign,
// `minus` turns it; a signed number without a letter is multiplied by
// `numberSign`.
double degreesArg(const std::string& text, const std::string& what, char plus, char minus, double limit,
                  double numberSign) {
    std::string number = text;
    double sign = numberSign;
    if (!number.empty()) {
        const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(number.back())));
        if (last == plus || last == minus) {
            number.pop_back();
            while (!number.empty() && number.back() == ' ') number.pop_back();
            if (!number.empty() && (number[0] == '-' || number[0] == '+'))
                usage(what + " takes a sign or a letter " + plus + "/" + minus + ", not both: " + quoted(text));
            // The message names what was typed, the letter included.
            char* end = nullptr;
            const double v = std::strtod(number.c_str(), &end);
            if (number.empty() || number.find_first_of("xX") != std::string::npos ||
                end != number.c_str() + number.size() || !std::isfinite(v))
                usage(what + " must be a number, not " + quoted(text));
            sign = last == plus ? 1 : -1;
        }
    }
    const double v = realArg(number, what) * sign;
    if (v < -limit || v > limit)
        usage(what + " must be between " + figure(-limit) + " and " + figure(limit) + got(text));
    return v;
}

std::string hemisphere(double v, int decimals, char plus, char minus) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f %c", decimals, std::fabs(v), v < 0 ? minus : plus);
    return buf;
}

}  // namespace

double realArg(const std::string& text, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    bool hex = text.find_first_of("xX") != std::string::npos;
    if (text.empty() || hex || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
        usage(what + " must be a number, not " + quoted(text));
    return v;
}

double realArg(const std::string& text, const std::string& what, double least, double most) {
    const double v = realArg(text, what);
    if (v < least || v > most) usage(what + " must be between " + figure(least) + " and " + figure(most) + got(text));
    return v;
}

double realAtLeast(const std::string& text, const std::string& what, double least) {
    const double v = realArg(text, what);
    if (v < least) usage(what + " must be " + figure(least) + " or more" + got(text));
    return v;
}

int intArg(const std::string& text, const std::string& what, int least, int most) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE)
        usage(what + " must be a whole number, not " + quoted(text));
    if (v < least || v > most)
        usage(what + " must be between " + std::to_string(least) + " and " + std::to_string(most) + got(text));
    return static_cast<int>(v);
}

double latitudeArg(const std::string& text, const std::string& what) {
    return degreesArg(text, what, 'N', 'S', 90, 1);
}

// Signed figures are east-positive, as the world writes them; the suite
// counts west positive.
double longitudeArg(const std::string& text, const std::string& what, double limit) {
    return degreesArg(text, what, 'W', 'E', limit, -1);
}

std::string fileNameText(const std::string& name) { return text::isUtf8(name) ? name : text::toUtf8(name); }

std::string fileShown(const std::string& name) { return text::defanged(fileNameText(name)); }

std::string quoted(std::string_view utf8) { return "\"" + text::defanged(utf8) + "\""; }

std::string messageText(std::string_view message) {
    constexpr size_t quotedMost = 80, mostShown = 400;
    std::string out;
    bool inside = false;
    while (!message.empty()) {
        const size_t quote = message.find('"');
        const std::string_view run = message.substr(0, quote);
        // An open quote with no close is not a quoted run.
        out += text::defanged(run, inside ? quotedMost : std::string_view::npos);
        if (quote == std::string_view::npos) break;
        out += '"';
        message.remove_prefix(quote + 1);
        inside = !inside && message.find('"') != std::string_view::npos;
    }
    // Escapes are plain ASCII now: the cut counts characters again.
    return text::defanged(out, mostShown);
}

bool hasControlCharacter(std::string_view t) {
    for (size_t i = 0; i < t.size(); ++i) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b < 0x20 || b == 0x7F) return true;
        const auto next = [&](size_t k) { return i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0; };
        if (b == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) return true;
        // U+2028, U+2029, U+202A..U+202E and U+2066..U+2069.
        if (b == 0xE2 && ((next(1) == 0x80 && next(2) >= 0xA8 && next(2) <= 0xAE) ||
                          (next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9)))
            return true;
    }
    return false;
}

bool isBatch(const Args& a) { return a.words.size() == 1 && a.words[0] == "-"; }

int runBatch(bool json, const std::function<std::string(const std::vector<std::string>&)>& one) {
    constexpr size_t mostLineBytes = 65536;
    char* line = nullptr;
    size_t room = 0;
    long number = 0, cases = 0, failed = 0;
    std::vector<std::string> words;
    std::string out;
    for (ssize_t n; (n = ::getline(&line, &room, stdin)) >= 0;) {
        ++number;
        std::string_view l(line, static_cast<size_t>(n));
        l = l.substr(0, l.find('#'));
        words.clear();
        for (size_t i = 0; i < l.size();) {
            const size_t from = l.find_first_not_of(" \t\r\n\v\f", i);
            if (from == std::string_view::npos) break;
            const size_t to = std::min(l.find_first_of(" \t\r\n\v\f", from), l.size());
            words.emplace_back(l.substr(from, to - from));
            i = to;
        }
        if (words.empty()) continue;
        ++cases;
        try {
            if (static_cast<size_t>(n) > mostLineBytes) fail("the line is longer than 64 KB");
            out = one(words);
            while (!out.empty() && out.back() == '\n') out.pop_back();
            if (!json) std::replace(out.begin(), out.end(), '\n', '\t');
        } catch (const Failure& f) {
            ++failed;
            out = json ? JsonObject().text("error", messageText(f.what())).integer("line", number).str()
                       : "error line " + std::to_string(number) + ": " + messageText(f.what());
        } catch (const RunError& e) {
            ++failed;
            out = json ? JsonObject().text("error", "error " + errorText(e.number)).integer("line", number).str()
                       : "error line " + std::to_string(number) + ": error " + errorText(e.number);
        }
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    std::free(line);
    if (failed) warn(std::to_string(failed) + " of " + std::to_string(cases) + " cases failed");
    return failed ? 1 : 0;
}

void warn(const std::string& message) { std::fprintf(stderr, "skyutil: %s\n", messageText(message).c_str()); }

std::string latitudeText(double lat, int decimals) { return hemisphere(lat, decimals, 'N', 'S'); }
std::string longitudeText(double lonWest, int decimals) { return hemisphere(lonWest, decimals, 'W', 'E'); }

std::string Args::get(const std::string& name, const std::string& fallback) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

Args parseArgs(const std::vector<std::string>& argv, const std::vector<std::string>& valued,
               const std::vector<std::string>& flags) {
    Args a;
    bool onlyWords = false;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& w = argv[i];
        if (onlyWords || w.size() < 3 || w.compare(0, 2, "--") != 0) {
            if (w == "--") {
                onlyWords = true;
                continue;
            }
            a.words.push_back(w);
            continue;
        }
        std::string name = w.substr(2), value;
        size_t eq = name.find('=');
        bool inlineValue = eq != std::string::npos;
        if (inlineValue) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        bool takesValue = false, isFlag = false;
        for (const auto& v : valued) takesValue = takesValue || v == name;
        for (const auto& f : flags) isFlag = isFlag || f == name;
        if (takesValue) {
            if (!inlineValue) {
                if (i + 1 >= argv.size()) usage("option --" + name + " needs a value");
                value = argv[++i];
            }
            a.options[name] = value;
        } else if (isFlag && !inlineValue) {
            a.options[name] = std::string(1, '1');
        } else {
            usage("unknown option " + text::defanged(w));
        }
    }
    return a;
}

void expectWords(const Args& a, size_t least, size_t most, const std::string& usageLine) {
    if (a.words.size() < least || a.words.size() > most) usage("usage: skyutil " + usageLine);
}

std::string dirPrefix(const std::string& dir) {
    if (dir.empty()) return dir;
    char last = dir.back();
    return last == '/' || last == '\\' ? dir : dir + "/";
}

bool readFile(const std::string& path, std::string& bytes) {
    // A directory opens as a stream too, and reads as empty.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string whyUnreadable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a directory";
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode))
        return "not a regular file";
    return "it cannot be read";
}

void sweepStaleTemps(const std::string& dir, const std::string& alsoTarget) {
    const std::string where = dir.empty() ? std::string(".") : dir;
    DIR* d = ::opendir(where.c_str());
    if (!d) return;
    auto ours = [&](std::string_view target) {
        static const char* const names[] = {"AIRPORT.DAT", "RECORD.IDX", "NAVDATA.DAT", "AIRCRAFT.DAT", "PARM.OVL",
                                            "ZUMARA.EXE",  "SKYACF.EXE"};
        for (const char* n : names)
            if (target.size() == std::strlen(n) && ::strncasecmp(target.data(), n, target.size()) == 0) return true;
        const bool letterIndex = target.size() == 5 && std::isalpha(static_cast<unsigned char>(target[0])) &&
                                 ::strncasecmp(target.data() + 1, ".IDX", 4) == 0;
        const bool plan = target.size() > 4 && ::strncasecmp(target.data() + target.size() - 4, ".FPN", 4) == 0;
        return letterIndex || plan || (!alsoTarget.empty() && target == alsoTarget);
    };
    const int fd = ::dirfd(d);
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::optional<std::string_view> target = airports::stagedTarget(e->d_name);
        if (!target || !ours(*target)) continue;
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_mtime < now - 60) ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(d);
}

void sweepStaleTempsOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        sweepStaleTemps("", path);
    else
        sweepStaleTemps(path.substr(0, slash + 1), path.substr(slash + 1));
}

std::string readCsv(const std::string& path) { return readBounded(path, maxCsvBytes); }

std::string readBounded(const std::string& path, size_t most) {
    // Opened without blocking (a FIFO with no writer would wait for ever)
    // and looked at before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) fail("cannot read " + fileShown(path) + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail("cannot read " + fileShown(path) + ": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) fail("cannot read " + fileShown(path) + ": it is a directory");
    if (S_ISFIFO(st.st_mode)) fail("cannot read " + fileShown(path) + ": it is a FIFO, not a regular file");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) fail("cannot read " + fileShown(path) + ": it is a device, not a regular file");
    if (!S_ISREG(st.st_mode)) fail("cannot read " + fileShown(path) + ": not a regular file");
    const std::string tooBig =
        "cannot read " + fileShown(path) + ": larger than " + std::to_string(most >> 20) + " MB";
    if (static_cast<unsigned long long>(st.st_size) > most) fail(tooBig);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot read " + fileShown(path) + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() > most) fail(tooBig);
    }
    return bytes;
}

void makeDirectory(const std::string& path) {
    if (path.empty() || isDirectory(path)) return;
    size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    if (slash != std::string::npos && slash > 0) makeDirectory(path.substr(0, slash));
    if (::mkdir(path.c_str(), 0777) != 0 && (errno != EEXIST || !isDirectory(path)))
        fail("cannot create the directory " + fileShown(path) + ": " + std::strerror(errno));
}

std::string selfDirectory() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::optional<config::Settings> parmSettings() {
    std::string bytes;
    if (!readFile("PARM.OVL", bytes)) {
        if (::access("PARM.OVL", F_OK) == 0) fail("cannot read ./PARM.OVL");
        return std::nullopt;
    }
    try {
        return config::parseSettingsText(bytes);
    } catch (const RunError& e) {
        fail("./PARM.OVL is malformed: error " + errorText(e.number));
    }
}

std::string settingDefault(int field) {
    const std::optional<config::Settings> s = parmSettings();
    if (!s) return {};
    switch (field) {
        case 1: return s->suitePath;
        case 2: return s->planPath;
        case 4: return s->airportPath;
        case 5: return s->aircraftPath;
        default: return {};
    }
}

DateTime localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return dateTimeOf(local);
}

Ymd dateOption(const Args& a) {
    if (!a.has("date")) {
        const DateTime today = localNow();
        return {today.year, today.month, today.day};
    }
    const std::string text = a.get("date");
    const std::string bad = "--date must be a date YYYY-MM-DD from 1901-01-01 to 2099-12-31, not " + quoted(text);
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') usage(bad);
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') usage(bad);
    const Ymd d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
    using namespace std::chrono;
    if (d.year < 1901 || d.year > 2099 ||
        !year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)}, day{static_cast<unsigned>(d.day)}}.ok())
        usage(bad);
    return d;
}

std::string column(const std::string& cp437, size_t width) {
    std::string t = cp437;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
    if (t.size() < width) t.append(width - t.size(), ' ');
    return text::toUtf8(t);
}

std::string shown(const std::string& cp437) {
    std::string_view t = cp437;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.remove_suffix(1);
    return text::toUtf8(t);
}

std::string bare(const std::string& cp437) { return shown(toolkit::STRIPBLK(cp437)); }

std::string errorText(int number) { return std::to_string(number) + " (" + errorMeaning(number) + ")"; }

}  // namespace sky::util

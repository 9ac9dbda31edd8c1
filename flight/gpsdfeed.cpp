// gpsd through libgps: a JSON watch on the daemon, read without blocking.
#include "flight/gpsdfeed.h"

#include <gps.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace sky::flight {

struct GpsdConnection {
    gps_data_t data{};
    bool open = false;
    double lastTime = -1;
};

void GpsdClose::operator()(GpsdConnection* c) const {
    if (c && c->open) {
        gps_stream(&c->data, WATCH_DISABLE, nullptr);
        gps_close(&c->data);
    }
    delete c;
}

Gpsd gpsdOpen(const std::string& host, const std::string& port, std::string& error) {
    Gpsd c(new GpsdConnection);
    if (gps_open(host.c_str(), port.c_str(), &c->data) != 0) {
        error = gps_errstr(errno);
        return Gpsd();
    }
    c->open = true;
    if (gps_stream(&c->data, WATCH_ENABLE | WATCH_JSON, nullptr) != 0) {
        error = gps_errstr(errno);
        return Gpsd();
    }
    return c;
}

int gpsdDescriptor(const GpsdConnection& c) { return static_cast<int>(c.data.gps_fd); }

bool gpsdRead(GpsdConnection& c, std::vector<Fix>& fixes) {
    while (gps_waiting(&c.data, 0)) {
        if (gps_read(&c.data, nullptr, 0) < 0) return false;
        const gps_fix_t& f = c.data.fix;
        if (!(c.data.set & LATLON_SET) || f.mode < MODE_2D) continue;
        if (!std::isfinite(f.latitude) || !std::isfinite(f.longitude) || std::fabs(f.latitude) > 90 ||
            std::fabs(f.longitude) > 180)
            continue;
        Fix fix;
        fix.lat = f.latitude;
        fix.lon = f.longitude;
        if (c.data.set & TIME_SET) {
            const double t = static_cast<double>(f.time.tv_sec) + static_cast<double>(f.time.tv_nsec) / 1e9;
            if (t == c.lastTime) continue;  // the same fix told again (another report of that second)
            c.lastTime = t;
            fix.utc = t;
        }
        if (std::isfinite(f.speed) && f.speed >= 0 && f.speed < 1100) fix.groundSpeedKt = f.speed * 3600 / 1852;
        if (std::isfinite(f.track) && f.track >= 0 && f.track <= 360) fix.trackTrue = f.track;
        if (f.mode >= MODE_3D && std::isfinite(f.altMSL) && std::fabs(f.altMSL) < 30000) fix.altitudeFt = f.altMSL / 0.3048;
        if (std::isfinite(f.magnetic_var) && std::fabs(f.magnetic_var) <= 180) fix.variationEast = f.magnetic_var;
        fixes.push_back(fix);
    }
    return true;
}

}  // namespace sky::flight

// The simulators' flight-plan readers on any bytes: points or a SimError,
// never a crash; what is read has two points or more, each within range,
// and the route they make, written as `format`, reads back as many points.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/simplans.h"

namespace sky::fuzz {

using util::SimPoint;

inline int readAndWrite(const uint8_t* data, size_t size, std::vector<SimPoint> (*read)(std::string_view),
                        std::string (*write)(const util::Route&)) {
    std::vector<SimPoint> points;
    try {
        points = read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const util::SimError&) {
        return 0;
    }
    if (points.size() < 2) std::abort();
    for (const SimPoint& p : points)
        if (!(std::fabs(p.lat) <= 90) || !(std::fabs(p.lon) <= 180)) std::abort();
    util::Route route;
    auto routePoint = [](const SimPoint& p) { return util::RoutePoint{p.lat, p.lon, std::nullopt, p.name}; };
    route.from = routePoint(points.front());
    route.to = routePoint(points.back());
    for (size_t i = 1; i + 1 < points.size(); ++i) route.checkpoints.push_back(routePoint(points[i]));
    if (util::readSimPlan(write(route)).size() != points.size()) std::abort();
    return 0;
}

}  // namespace sky::fuzz

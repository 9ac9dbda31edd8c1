// Positions that gpsd gathers, through libgps: a watch on the daemon whose
// socket the program polls beside its keys, and the fixes read from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flight/fix.h"

namespace sky::flight {

struct GpsdConnection;
struct GpsdClose {
    void operator()(GpsdConnection* c) const;
};
using Gpsd = std::unique_ptr<GpsdConnection, GpsdClose>;

// Opens a watch (JSON reports) on gpsd at host:port ("localhost", "2947"
// by default). Empty, with the reason in error, when it cannot.
Gpsd gpsdOpen(const std::string& host, const std::string& port, std::string& error);
// The descriptor to poll for reports.
int gpsdDescriptor(const GpsdConnection& c);
// Reads the reports that wait (never blocks) and appends each new 2D/3D
// fix; false when gpsd has gone.
bool gpsdRead(GpsdConnection& c, std::vector<Fix>& fixes);

}  // namespace sky::flight

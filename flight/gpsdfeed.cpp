#include "flight/gpsdfeed.h"

namespace sky::flight {

struct GpsdConnection {};
void GpsdClose::operator()(GpsdConnection* c) const { delete c; }
Gpsd gpsdOpen(const std::string&, const std::string&, std::string& error) {
    error = "gpsd is not supported yet";
    return Gpsd();
}
int gpsdDescriptor(const GpsdConnection&) { return -1; }
bool gpsdRead(GpsdConnection&, std::vector<Fix>&) { return false; }

}  // namespace sky::flight

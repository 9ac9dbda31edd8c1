// Readers of the position feeds: NMEA 0183 RMC and GGA, the XGPS line.
#include "flight/feedtext.h"

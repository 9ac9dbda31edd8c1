// skyfly's start: the command line read, then the screen or the event log.
#pragma once

namespace sky::flight {

// The whole program; returns its exit status.
int skyflyMain(int argc, char** argv);

}  // namespace sky::flight

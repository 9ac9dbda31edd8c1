// A route's points and the working directory's databases: a point named
// by its ident placed at the nearest navaid, fix or airport of that ident,
// a positioned one checked against it, and a checkpoint recognised as the
// navaid or fix it stands at.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "planner/plan.h"
#include "tools/navdata.h"
#include "tools/route.h"
#include "tools/simplans.h"

namespace sky::util {

// The navigation database beside the airport files of airportDir, or
// nothing where none was imported; fails for a damaged one.
std::optional<NavDatabase> openNavDatabase(const std::string& airportDir);

// Where a point of that ident lies: the navaid or fix of its ident (of its
// kind, where the file says one) nearest to `near`, else the airport of
// that ident in airportDir.
std::optional<planner::GeoPosition> placeIdent(const std::optional<NavDatabase>& db, const SimPoint& p,
                                               planner::GeoPosition near, const std::string& airportDir);
// What a failed placeIdent looked in, for its message.
std::string whereIdentsAreLookedUp(const std::optional<NavDatabase>& db, const std::string& airportDir);

// A navaid or fix the file names by kind and ident at a position more than
// 5 NM from the nearest of that ident in the database is told; one within
// 1 NM takes the database's region where the file gives none.
void checkPlace(const std::optional<NavDatabase>& db, SimPoint& p, std::vector<std::string>& warnings);

// The VOR, NDB or fix a checkpoint stands at: its name an ident of the
// database and the station within 1 NM.
std::optional<Navaid> navaidAt(const std::optional<NavDatabase>& db, const std::string& name,
                               planner::GeoPosition at);
// Each checkpoint of the route that is a navaid or fix takes its kind,
// ident and region.
void markNavaids(const std::optional<NavDatabase>& db, Route& route);

}  // namespace sky::util

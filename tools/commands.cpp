#include "tools/commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "tools/cli.h"
#include "toolkit/errors.h"

namespace sky::util {

namespace {

// One row a command. A command with forms of its own (airports list,
// plan show) picks them in its module.
constexpr Command commandTable[] = {
    {.name = "init",
     .usage = "  init [--force] [--quiet] [--strict] [--airports FILE] [--sim PATH]\n"
              "       [--pilot NAME] DIR\n"
              "        make DIR a ready working directory: PARM.OVL, the airport database\n"
              "        (from the bundled airport list, or FILE, a CSV or an apt.dat as for\n"
              "        airports import; --csv FILE the same), sample aircraft, a plan\n"
              "        directory with a sample plan (DAL-WIL.FPN) and the suite stand-ins\n"
              "        ZUMARA.EXE and SKYACF.EXE. --sim PATH takes the airports and the\n"
              "        navigation data from a simulator's folder (X-Plane's, or FlightGear's\n"
              "        $FG_ROOT) as airports import and navdata import read them. --force\n"
              "        rebuilds a directory that is already set up (plans stay); --quiet\n"
              "        does not list the airports left out; --strict as for airports import.\n"
              "        The pilot is NAME, or the account's full name.\n",
     .summary = "Set-up",
     .run = cmdInit},
    {.name = "menu",
     .usage = "  menu  the suite menu: start the planner or the calculator, or quit.\n",
     .summary = "",
     .run = cmdMenu},
    {.name = "airports",
     .usage = "  airports import [--strict] [--quiet] CSV DIR   build AIRPORT.DAT, RECORD.IDX\n"
              "                            and A.IDX..Z.IDX; a malformed line is told and\n"
              "                            skipped (--strict: the import stops there);\n"
              "                            --quiet does not list the airports left out\n"
              "        CSV is an airport list (ident, name, state or iso_region, latitude_deg,\n"
              "        longitude_deg, elevation_ft; OurAirports' airports.csv as published)\n"
              "        or a simulator's apt.dat (810, 850, 1000, 1100, 1200; plain or gzip:\n"
              "        X-Plane's Global Scenery/Global Airports/Earth nav data/apt.dat,\n"
              "        FlightGear's $FG_ROOT/Airports/apt.dat.gz), told by its content. More\n"
              "        than 32767 airports are cut to the larger ones.\n"
              "  airports list [DIR]       every airport by number\n"
              "  airports show AIRPORT [DIR]   all fields of an airport and its position\n"
              "  airports find KEY [DIR]   the airport whose ident is KEY (any case) and\n"
              "                            those whose names begin with KEY\n"
              "        AIRPORT is an airport number or an ident (KPDX); KEY is taken in\n"
              "        upper case, accented letters included.\n",
     .summary = "Airports (DIR defaults to the airport directory of ./PARM.OVL)",
     .run = cmdAirports},
    {.name = "aircraft",
     .usage = "  aircraft list [DIR]\n"
              "  aircraft add [DIR] --name NAME --id ID --fuel GALLONS --arm INCHES\n"
              "               --payload POUNDS --empty POUNDS [--smoh HOURS]\n",
     .summary = "Aircraft (DIR defaults to the aircraft directory of ./PARM.OVL)",
     .run = cmdAircraft},
    {.name = "settings",
     .usage = "  settings show [FILE]\n"
              "  settings set NAME VALUE [FILE]   NAME: suitePath planPath airportPath\n"
              "        aircraftPath pilotName textColour backColour spare3 spare9..spare12\n",
     .summary = "Settings (FILE defaults to ./PARM.OVL)",
     .run = cmdSettings},
    {.name = "locate",
     .usage = "  locate NORTH EAST          map coordinates to latitude and longitude\n"
              "  locate --map LAT LON       latitude and longitude to map coordinates\n",
     .summary = "Navigation (degrees signed as in GPX and the JSON, latitude north-positive,\n"
                    "longitude east-positive: -122.31 is 122.31 W; or unsigned with a trailing\n"
                    "N, S, E or W)",
     .run = cmdLocate},
    {.name = "course",
     .usage = "  course LAT1 LON1 LAT2 LON2 distance and initial heading as the planner\n"
              "        works them out, the WGS84 geodesic distance and initial true\n"
              "        course, and the magnetic course (less the variation at the start,\n"
              "        today or on --date YYYY-MM-DD)\n"
              "  course --airports AIRPORT1 AIRPORT2 [DIR]   the same between two airports\n",
     .summary = "",
     .run = cmdCourse},
    {.name = "wind",
     .usage = "  wind COURSE TAS WINDFROM WINDSPEED   heading to fly and ground speed, as\n"
              "        the planner works them out and by the exact triangle\n",
     .summary = "",
     .run = cmdWind},
    {.name = "magvar",
     .usage = "  magvar LAT LON [--date YYYY-MM-DD] [--altitude FT]   the magnetic\n"
              "        variation (east or west) and its yearly change by the World\n"
              "        Magnetic Model 2025, valid 2025.0 to 2030.0; today by default.\n"
              "        (47.45 -122.31, or 47.45N 122.31W)\n"
              "        With - in place of their words, locate (--map too), course (--airports\n"
              "        too: - [DIR]), wind and magvar read the cases from standard input,\n"
              "        one a line (blank-separated, # comments) and write a result line\n"
              "        for each in order; a bad line is answered by \"error line N: ...\"\n"
              "        and the rest go on (status 1).\n",
     .summary = "",
     .run = cmdMagvar},
    {.name = "sun",
     .usage = "  sun AIRPORT [DIR] [--date YYYY-MM-DD]   sunrise and sunset as the\n"
              "        calculator works them out (local standard time and GMT; the\n"
              "        sunset's local time on a 12-hour clock, as the calculator shows\n"
              "        it); today by default; beside them the exact times (upper limb,\n"
              "        standard refraction), or polar day or night\n",
     .summary = "Sun (DIR as for airports)",
     .run = cmdSun},
    {.name = "plan",
     .usage = "  plan list [DIR]           the saved plans, one line each: file, departure,\n"
              "                            destination, nautical miles, checkpoints,\n"
              "                            ground speed\n"
              "  plan show FILE            the plan as the printed page\n"
              "  plan export --gpx FILE [-o OUT]   the plan as a GPX 1.1 route (to\n"
              "                            standard output without -o)\n"
              "  plan export --fms|--pln FILE [--altitude FT] [-o OUT]   the plan as an\n"
              "                            X-Plane 11/12 (.fms) or MSFS 2020/2024 (.pln)\n"
              "                            flight plan, the checkpoints at FT (0)\n"
              "  plan import FILE [--name NAME] [--force] [--max-points N] [--speed KNOTS]\n"
              "        [--burn GPH] [--tas KNOTS] [--depart HH:MM] [--json] [DIR]\n"
              "                            a GPX route, an X-Plane .fms or an MSFS .pln\n"
              "                            (UTF-8 or UTF-16) as a plan file in DIR: the\n"
              "                            first and last points are the airports (by\n"
              "                            ident within 5 NM, else the nearest within\n"
              "                            2 NM), the points between the checkpoints at\n"
              "                            their positions, ending at the destination; a\n"
              "                            point given by its ident only is placed from\n"
              "                            the navigation database or the airports; a\n"
              "                            longer route is simplified to 30 checkpoints\n"
              "                            (N); the speeds, burn and time fill the form;\n"
              "                            an existing plan is replaced only with --force\n"
              "        The files carry positions, names and the idents of airports,\n"
              "        navaids and fixes (export writes a checkpoint at a navaid or fix\n"
              "        of the navigation database as the simulator's own entry): runways,\n"
              "        procedures and airways are neither written nor read.\n"
              "  plan navlog FILE [--wind FROM@KNOTS] [--tas KNOTS] [--date YYYY-MM-DD]\n"
              "                            the nav log: a row for each leg (checkpoints\n"
              "                            placed as export places them) with distance,\n"
              "                            true and magnetic course, wind correction,\n"
              "                            magnetic heading, ground speed, time and fuel;\n"
              "                            a VOR or NDB at either end with its frequency\n"
              "                            and the radial\n"
              "        FILE is a path, or a plan's file name in the plan directory.\n",
     .summary = "Plans (DIR defaults to the plan directory of ./PARM.OVL; the airports are\n"
                    "those of its airport directory)",
     .run = cmdPlan},
    {.name = "navdata",
     .usage = "  navdata import [--strict] PATH [DIR]   the navigation database NAVDATA.DAT\n"
              "                            from a simulator's nav.dat (810, 1100, 1150, 1200)\n"
              "                            and fix.dat (600, 1100, 1101, 1200), plain or gzip\n"
              "        PATH is a file (told by its content; the other kind already imported\n"
              "        stays) or a folder holding them: X-Plane's Resources/default data or\n"
              "        Custom Data (earth_nav.dat, earth_fix.dat), FlightGear's\n"
              "        $FG_ROOT/Navaids (nav.dat.gz, fix.dat.gz). A bad line is told and\n"
              "        skipped (--strict: the import stops there).\n",
     .summary = "Navigation data (DIR as for airports)",
     .run = cmdNavdata},
    {.name = "navaids",
     .usage = "  navaids find IDENT [--near AIRPORT|LAT LON] [DIR]   the navaids and fixes\n"
              "                            of an ident (any case), nearest first with --near:\n"
              "                            type, ident, name, frequency (MHz, NDB kHz),\n"
              "                            position, elevation, the station's declination\n"
              "  navaids near LAT LON [--within NM] [DIR]   those within NM (25) of a place,\n"
              "                            nearest first\n",
     .summary = "",
     .run = cmdNavaids},
};

constexpr const char* helpHead = "usage: skyutil COMMAND [ARGUMENTS]\n";
constexpr const char* helpFoot =
    "\n"
    "--json on every command that prints a result: the result as JSON (lat and\n"
    "lon east-positive, ISO 8601 dates and times; see skyutil(1)).\n"
    "\n"
    "  --version  the version of skyutil; --help  this text (see skyutil(1))\n"
    "\n"
    "Exit status: 0 done, 1 failed, 2 bad arguments.\n";

int runCommand(const std::string& name, const std::vector<std::string>& rest) {
    try {
        for (const Command& c : commandTable)
            if (c.name == name) return c.run(rest);
        usage("unknown command " + quoted(name) + " (see skyutil --help)");
    } catch (const Failure& f) {
        warn(f.what());
        return f.status;
    } catch (const RunError& e) {
        warn("error " + errorText(e.number));
        return 1;
    } catch (const std::exception& e) {
        warn(e.what());
        return 1;
    }
}

// A listing that did not reach its reader is a failure too.
int outputWritten(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "skyutil: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}

}  // namespace

std::span<const Command> commands() { return commandTable; }

std::string helpText() {
    std::string text = helpHead;
    for (const Command& c : commandTable) {
        if (!c.summary.empty()) text.append("\n").append(c.summary).append(":\n");
        text.append(c.usage);
    }
    return text + helpFoot;
}

int runSkyutil(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs("skyutil: no command given (see skyutil --help)\n", stderr);
        return 2;
    }
    if (args[0] == "--version") {
        std::puts("skyutil " SKY_VERSION);
        return outputWritten(0);
    }
    for (const std::string& a : args)
        if (a == "--help" || a == "-h" || (a == "help" && &a == &args[0])) {
            std::fputs(helpText().c_str(), stdout);
            return outputWritten(0);
        }
    return outputWritten(runCommand(args[0], std::vector<std::string>(args.begin() + 1, args.end())));
}

}  // namespace sky::util

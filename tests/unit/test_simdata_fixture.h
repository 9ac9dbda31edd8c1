// Small nav.dat, fix.dat and apt.dat files in each layout, written from
// published facts (FAA chart supplement and ICAO AIP positions and
// frequencies), not taken from a simulator's files.
#pragma once

#include <string>

namespace sky::fixture {

// Layout 810 (FlightGear's): no regions. SEA VORTAC 116.80, LAX VORTAC
// 113.60, the BF (NOLLA) locator outer marker 362 kHz, Seattle's ILS 16L
// (ISNQ, 110.30), a localizer only, the DME of the VORTAC (row 12, part of
// it), a stand-alone DME and a TACAN (row 13), a glideslope and a marker.
inline const std::string NAV810 =
    "I\n"
    "810 Version - data cycle 2024.01, written for the tests.\n"
    "\n"
    "2  47.54678 -122.31383    20   362  25    0.000 BF   NOLLA NDB\n"
    "3  47.43538 -122.30961   356 11680 130   19.000 SEA  SEATTLE VORTAC\n"
    "3  33.93335 -118.43202   184 11360 130   15.000 LAX  LOS ANGELES VORTAC\n"
    "3  45.63132 -122.54614   297 11580 130   19.000 BTG  BATTLE GROUND VORTAC\n"
    "4  47.43139 -122.30808   350 11030  18  179.920 ISNQ KSEA 16L ILS-cat-I\n"
    "5  47.50592 -122.30163    17 10990  18  313.000 IBFI KBFI 31L LOC\n"
    "6  47.46138 -122.30913   430 11030  10 300179.920 ISNQ KSEA 16L GS\n"
    "8  47.51006 -122.31020     0     0   0  179.920 ---- KSEA 16L MM\n"
    "12 47.43538 -122.30961   356 11680 130    0.000 SEA  SEATTLE VORTAC DME\n"
    "13 47.26500 -122.57200   292 11540  40    0.000 OLM  OLYMPIA DME\n"
    "13 47.13708 -122.47597   313 11610 100    0.000 TCM  MCCHORD TACAN\n"
    "99\n";

// Layout 1100 and later: terminal region and ICAO region before the
// name. Two VOR-DMEs named MAY in two regions (Mayo, Ireland, and a
// stand-in across the ocean) for the look-up near a place.
inline const std::string NAV1150 =
    "I\n"
    "1150 Version - data cycle 2401, build 20240101, written for the tests.\n"
    "\n"
    "2  47.54678 -122.31383    20   362  25      0.0 BF   ENRT K1 NOLLA NDB\n"
    "3  47.43538 -122.30961   356 11680 130     19.0 SEA  ENRT K1 SEATTLE VORTAC\n"
    "3  50.03306    8.57000   361 11420 130      1.0 FFM  ENRT ED FRANKFURT VOR-DME\n"
    "3  53.91000   -8.81800   280 11520 130     -5.0 MAY  ENRT EI MAYO VOR-DME\n"
    "3  39.90000  -75.15000    20 11520 130    -11.0 MAY  ENRT K6 MAY VOR\n"
    "4  47.43139 -122.30808   350 11030  18 179.920 ISNQ KSEA K1 16L ILS-cat-I\n"
    "14 47.46379 -122.30807   433 61010   0 180.0 R16L KSEA K1 16L LPV\n"
    "99\n";

inline const std::string FIX600 =
    "I\n"
    "600 Version - data cycle 2024.01, written for the tests.\n"
    " 47.38419444 -122.30000000 ALPSE\n"
    " 33.97311111 -118.60952778 SADDE\n"
    "99\n";

inline const std::string FIX1200 =
    "I\n"
    "1200 Version - data cycle 2401, build 20240101, written for the tests.\n"
    " 47.38419444 -122.30000000 ALPSE ENRT K1 2115159\n"
    " 51.47750000   -0.46138889 ALPHA ENRT EG 2115159\n"
    "-33.94611111  151.17722222 ALPHA YSSY YM 4530263 ALPHA VFR POINT\n"
    "99\n";

}  // namespace sky::fixture

#!/usr/bin/env bash
# Every --json of skyutil read by Python's json module: one style for all
# (camelCase names, numbers as numbers, null for what is not there, lat and
# lon east-positive, ISO 8601 dates and UTC times, valid UTF-8), and one
# record given the same members by every command.
set -u
SKY_BUILD=${SKY_BUILD:?the build directory}
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
command -v python3 >/dev/null || { echo "SKIP: no python3" >&2; exit 77; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sky-json.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$SKY_BUILD/skyutil" init --quiet "$tmp/w" >/dev/null || fail "init"
cd "$tmp/w" || fail "no working directory"
# A plan file whose bytes are not UTF-8 (a name and a route in code page 437).
sed 's/"DENTON ARDMORE"/"R\xA5O \xFF"/' PLANS/DAL-WIL.FPN >"PLANS/R$(printf '\245')O-WIL.FPN"

run() {  # NAME ARGS...: the JSON of skyutil ARGS... into $tmp/NAME.json
    local name=$1
    shift
    "$SKY_BUILD/skyutil" "$@" >"$tmp/$name.json" 2>"$tmp/err" || fail "skyutil $*: $(cat "$tmp/err")"
}
run airports_list airports list --json
run airports_find airports find --json sea
run airports_show airports show --json KSEA
run sun sun --json KSEA --date 2027-01-02
run sun_summer sun --json KDAL --date 2027-06-21
run course course --json 47.45N 122.31W 32.85 -96.85
run course_airports course --json --airports KSEA KDAL
run course_turn course --json 51.47 359.55W 0 -200
run locate locate --json 21343 6577
run locate_map locate --json --map 47.448364 122.311714W
run wind wind --json 90 100 45 20
run magvar magvar --json 47.45N 122.31W --date 2027-01-02
run navlog plan navlog --json DAL-WIL.FPN --wind 270@15 --date 2027-01-02
run aircraft_list aircraft list --json
run settings_show settings show --json
run plan_list plan list --json
run plan_show plan show --json DAL-WIL.FPN
run plan_show_cp437 plan show --json "PLANS/R$(printf '\245')O-WIL.FPN"
run sun_polar sun --json PABR --date 2027-06-21
# Navigation data and an imported route through a VOR, for navaids, plan
# import and the nav log's stations.
printf 'I\n810 Version - written for the tests.\n\n3  32.19442 -97.16664  675 11340 130  8.000 TTT  TEST VOR-DME\n99\n' >"$tmp/nav.dat"
"$SKY_BUILD/skyutil" navdata import "$tmp/nav.dat" >/dev/null 2>&1 || fail "navdata import"
printf 'I\n1100 Version\nCYCLE 2501\nADEP KDAL\nADES KACT\nNUMENR 3\n1 KDAL ADEP 487.000000 32.847099 -96.851799\n3 TTT DRCT 3000.000000 32.194420 -97.166640\n1 KACT ADES 516.000000 31.611300 -97.230499\n' >"$tmp/via.fms"
run plan_import plan import --json "$tmp/via.fms" --name VIA --speed 110 --burn 9
run navlog_stations plan navlog --json VIA.FPN --date 2027-01-02
run navaids_find navaids find --json TTT --near KDAL
run navaids_near navaids near --json 32.2 -97.2 --within 10
# A plan flown with its actual times (as skyfly stores them).
{ cat PLANS/DAL-WIL.FPN; printf '"ACTUALS",0,2027-01-03T22:38:31Z,1,2027-01-03T22:50:00Z\r\n'; } >PLANS/FLOWN.FPN
run plan_show_flown plan show --json FLOWN.FPN
run navlog_flown plan navlog --json FLOWN.FPN --date 2027-01-02
printf '47.45 -122.31\n91 0\n' | "$SKY_BUILD/skyutil" magvar - --json --date 2027-01-02 >"$tmp/batch.json" 2>/dev/null
[ $? = 1 ] || fail "a batch with a bad line did not end with status 1"

python3 - "$tmp" "$SKY_SOURCE/man/skyutil.1" <<'PY' || fail "the JSON above"
import json, re, sys
tmp, manual = sys.argv[1], sys.argv[2]

def load(name):
    raw = open(f"{tmp}/{name}.json", "rb").read()
    return json.loads(raw.decode("utf-8"))  # strict: valid UTF-8 only

NUM, STR, NULL, BOOL = (int, float), str, type(None), bool
ISODATE = re.compile(r"^\d{4}-\d{2}-\d{2}$")
ISOLOCAL = re.compile(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}[+-]\d{2}:\d{2}$")
ISOUTC = re.compile(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}Z$")
# Members of one meaning have one type wherever they stand.
TYPES = {"number": NUM, "lat": NUM + (NULL,), "lon": NUM + (NULL,),
         "north": NUM + (NULL,), "east": NUM + (NULL,), "airportName": (STR,), "state": (STR, NULL),
         "ident": (STR, NULL), "position": (STR, NULL), "distanceNm": NUM, "groundSpeedKt": NUM,
         "heading": NUM, "altitudeFt": NUM + (NULL,), "spare": (list,), "area": NUM, "textColour": NUM, "checkpointCount": NUM,
         "risesAndSets": (BOOL,), "file": (STR,)}
errors = []

def walk(value, where):
    if isinstance(value, dict):
        for key, v in value.items():
            if not re.fullmatch(r"[a-z][a-zA-Z0-9]*", key):
                errors.append(f"{where}: {key} is not camelCase")
            if key in TYPES and not isinstance(v, TYPES[key] if isinstance(TYPES[key], tuple) else (TYPES[key],)):
                errors.append(f"{where}.{key}: {v!r} has the wrong type")
            if isinstance(v, bool) and key not in ("risesAndSets",):
                errors.append(f"{where}.{key}: a boolean")
            walk(v, f"{where}.{key}")
    elif isinstance(value, list):
        for i, v in enumerate(value):
            walk(v, f"{where}[{i}]")

docs = {n: load(n) for n in ["airports_list", "airports_find", "airports_show", "sun", "sun_summer", "course",
                             "course_airports", "locate", "locate_map", "wind", "aircraft_list", "settings_show",
                             "plan_list", "plan_show", "plan_show_cp437", "magvar", "navlog", "sun_polar", "plan_import",
                             "navlog_stations", "navaids_find", "navaids_near", "plan_show_flown", "navlog_flown"]}
docs["batch"] = [json.loads(line) for line in open(f"{tmp}/batch.json", encoding="utf-8")]
for name, doc in docs.items():
    walk(doc, name)

# Every member name is in skyutil(1)'s table of keys, and the table holds
# no name that no command writes.
def names(value, into):
    if isinstance(value, dict):
        for key, v in value.items():
            into.setdefault(key, set())
            names(v, into)
    elif isinstance(value, list):
        for v in value:
            names(v, into)
    return into
written = {}
for name, doc in docs.items():
    for key in names(doc, {}):
        written.setdefault(key, set()).add(name)
text = open(manual, encoding="utf-8").read()
table = text[text.index(".SS Keys"):]
table = table[:re.search(r"^\.S[SH] ", table[1:], re.M).start() + 1] if re.search(r"^\.S[SH] ", table[1:], re.M) else table
documented = set(re.findall(r"^\.TP\n\.B (\S+)$", table, re.M))
for key in sorted(set(written) - documented):
    errors.append(f"{key} (from {', '.join(sorted(written[key]))}) is not in skyutil(1)'s table of keys")
for key in sorted(documented - set(written)):
    errors.append(f"skyutil(1)'s table of keys has {key}, which no command writes")

def check(cond, what):
    if not cond:
        errors.append(what)

sea = docs["airports_show"]
# One record, one set of members, from list, find, show and sun.
listed = [a for a in docs["airports_list"] if a["ident"] == "KSEA"][0]
found = [a for a in docs["airports_find"] if a["ident"] == "KSEA"][0]
check(listed == found == sea == docs["sun"]["airport"], "KSEA differs between list, find, show and sun")
check(sea["lat"] > 47 and -123 < sea["lon"] < -122, f"KSEA at {sea['lat']}, {sea['lon']}")
check(sea["altitudeFt"] == 433 and sea["activeRunway"] is None, f"KSEA altitude {sea['altitudeFt']}")
check(sea["spare"] == [None] * 10, f"KSEA's spare fields {sea['spare']}")
# Seattle in winter: the sunset's UTC falls on the next day.
sun = docs["sun"]
check(sun["date"] == "2027-01-02", f"sun date {sun['date']}")
check(ISOLOCAL.match(sun["sunrise"]) and ISOLOCAL.match(sun["sunset"]), f"local times {sun['sunrise']} {sun['sunset']}")
check(sun["sunset"] == "2027-01-02T16:29-08:00", f"sunset {sun['sunset']}")
check(sun["sunsetUtc"] == "2027-01-03T00:29Z", f"sunsetUtc {sun['sunsetUtc']}")
check(sun["sunriseUtc"].startswith("2027-01-02T") and ISOUTC.match(sun["sunriseUtc"]), f"sunriseUtc {sun['sunriseUtc']}")
check(sun["exactSunrise"] == "2027-01-02T07:57-08:00" and sun["exactSunsetUtc"] == "2027-01-03T00:30Z"
      and sun["polar"] is None, f"exact times {sun['exactSunrise']} {sun['exactSunsetUtc']}")
polar = docs["sun_polar"]
check(polar["polar"] == "day" and polar["exactSunrise"] is None and polar["exactSunset"] is None, f"polar day {polar}")
b = docs["batch"]
check(len(b) == 2 and b[0]["lon"] == -122.31 and b[1] == {"error": "LAT must be between -90 and 90 (got 91)", "line": 2},
      f"batch {b}")
check(ISODATE.match(docs["sun_summer"]["date"]) and docs["sun_summer"]["lon"] < 0, "Dallas in summer")
# Courses: positions east-positive, the hemisphere letters taken.
c = docs["course"]
check(c["departure"] == {"lat": 47.45, "lon": -122.31} and c["destination"] == {"lat": 32.85, "lon": -96.85},
      f"course ends {c}")
t = load("course_turn")
check(t["departure"]["lon"] == 0.45 and t["destination"]["lon"] == 160,
      f"longitudes past 180 as -180..180: {t['departure']} {t['destination']}")
check(set(c) == set(docs["course_airports"]), "course and course --airports differ in members")
check(docs["course_airports"]["departure"] == sea, "course --airports gives the airport as show does")
loc, m = docs["locate"], docs["locate_map"]
check(loc["lat"] > 47 and loc["lon"] < -122 and loc["area"] == 1, f"locate {loc}")
check(abs(m["north"] - 21343) < 1 and abs(m["east"] - 6577) < 1 and m["lon"] < -122, f"locate --map {m}")
w = docs["wind"]
check(set(w) == {"course", "trueAirSpeedKt", "windFrom", "windSpeedKt", "heading", "groundSpeedKt", "exactHeading",
                 "exactGroundSpeedKt"} and w["course"] == 90 and w["trueAirSpeedKt"] == 100, f"wind {w}")
check(docs["magvar"]["lon"] < 0 and ISODATE.match(docs["magvar"]["date"]), f"magvar {docs['magvar']}")
nav = docs["navlog"]
check(nav["file"] == "PLANS/DAL-WIL.FPN" and nav["trueAirSpeedKt"] == 115 and ISODATE.match(nav["date"]), "navlog")
a = docs["aircraft_list"][0]
check(a["number"] == 1 and isinstance(a["fuelGal"], NUM) and isinstance(a["name"], str), f"aircraft {a}")
s = docs["settings_show"]
check(s["planPath"] == "PLANS/" and s["spare3"] is None and s["backColour"] == 1, f"settings {s}")
# Plans: list and show give the airports the same members.
plans = {p["file"]: p for p in docs["plan_list"]}
check(set(plans) == {"DAL-WIL.FPN", "RÑO-WIL.FPN"}, f"plan files {sorted(plans)}")
shown = docs["plan_show"]
check(plans["DAL-WIL.FPN"]["departure"] == shown["departure"], "plan list and plan show differ on the departure")
check(shown["departure"]["lon"] < 0 and shown["checkpointCount"] == 2 and len(shown["checkpoints"]) == 2, "plan show")
odd = docs["plan_show_cp437"]
check(odd["route"] == "RÑO \u00a0", f"a code page 437 route: {odd['route']!r}")
check(odd["file"].endswith("RÑO-WIL.FPN"), f"a code page 437 name: {odd['file']!r}")

if errors:
    print("\n".join(errors))
    sys.exit(1)
PY
echo "ok: every --json parses, in one style"

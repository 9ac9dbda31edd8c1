#!/usr/bin/env python3
"""The magnetic declination straight from a WMM coefficient file, for the
magvar test: Schmidt semi-normalised associated Legendre functions of the
geocentric latitude, geodetic to geocentric coordinates on WGS84, the
coefficients moved on by their secular change.

    wmmreference.py COF LAT LON HEIGHT_M YEAR   (lon east positive)

prints the declination and its yearly change in degrees, east positive;

    wmmreference.py --check SKYUTIL COF < CASES

runs `SKYUTIL magvar LAT LON --altitude FEET --date DATE --json` for each
line "LAT LON FEET DATE" (longitude east positive, as the command takes it) and
compares: variation within 0.05 degrees, its change within 0.005 a year.
"""
import datetime
import json
import math
import subprocess
import sys

A_WGS84 = 6378137.0
F_WGS84 = 1 / 298.257223563
RADIUS = 6371200.0  # the model's reference radius


def read_cof(path):
    with open(path) as f:
        epoch = float(f.readline().split()[0])
        g, h, gdot, hdot = {}, {}, {}, {}
        for line in f:
            if line.startswith("9999"):
                break
            n, m, a, b, c, d = line.split()
            key = (int(n), int(m))
            g[key], h[key], gdot[key], hdot[key] = float(a), float(b), float(c), float(d)
    return epoch, g, h, gdot, hdot


def schmidt(nmax, x):
    """P[n][m](x) Schmidt semi-normalised and dP/dx, x = sin(latitude)."""
    u = math.sqrt(1 - x * x)
    p = [[0.0] * (nmax + 2) for _ in range(nmax + 2)]
    for m in range(nmax + 1):
        # (2m-1)!! u^m, without the Condon-Shortley phase.
        pmm = 1.0
        for k in range(1, m + 1):
            pmm *= (2 * k - 1) * u
        p[m][m] = pmm
        if m + 1 <= nmax:
            p[m + 1][m] = x * (2 * m + 1) * pmm
        for n in range(m + 2, nmax + 1):
            p[n][m] = ((2 * n - 1) * x * p[n - 1][m] - (n + m - 1) * p[n - 2][m]) / (n - m)
    dp = [[0.0] * (nmax + 1) for _ in range(nmax + 1)]
    for n in range(1, nmax + 1):
        for m in range(n + 1):
            dp[n][m] = (n * x * p[n][m] - (n + m) * p[n - 1][m]) / (x * x - 1)
    for n in range(nmax + 1):
        for m in range(1, n + 1):
            s = math.sqrt(2 * math.factorial(n - m) / math.factorial(n + m))
            p[n][m] *= s
            dp[n][m] *= s
    return p, dp


def field(g, h, lat, lon, height):
    """North and east components for coefficients g, h (nT)."""
    phi, lam = math.radians(lat), math.radians(lon)
    e2 = F_WGS84 * (2 - F_WGS84)
    rc = A_WGS84 / math.sqrt(1 - e2 * math.sin(phi) ** 2)
    p_ = (rc + height) * math.cos(phi)
    z = (rc * (1 - e2) + height) * math.sin(phi)
    r = math.hypot(p_, z)
    phic = math.asin(z / r)
    nmax = max(n for n, _ in g)
    pnm, dpnm = schmidt(nmax, math.sin(phic))
    xs = ys = zs = 0.0
    for (n, m), gnm in g.items():
        hnm = h[(n, m)]
        ratio = (RADIUS / r) ** (n + 2)
        cos_m, sin_m = math.cos(m * lam), math.sin(m * lam)
        # dP/dphi = cos(phi) dP/dx
        xs -= ratio * (gnm * cos_m + hnm * sin_m) * dpnm[n][m] * math.cos(phic)
        ys += ratio * m * (gnm * sin_m - hnm * cos_m) * pnm[n][m] / math.cos(phic)
        zs -= (n + 1) * ratio * (gnm * cos_m + hnm * sin_m) * pnm[n][m]
    turn = phic - phi
    return xs * math.cos(turn) - zs * math.sin(turn), ys


def declination(path, lat, lon, height, year):
    epoch, g, h, gdot, hdot = read_cof(path)
    t = year - epoch
    gt = {k: g[k] + t * gdot[k] for k in g}
    ht = {k: h[k] + t * hdot[k] for k in h}
    x, y = field(gt, ht, lat, lon, height)
    xdot, ydot = field(gdot, hdot, lat, lon, height)
    d = math.degrees(math.atan2(y, x))
    ddot = math.degrees((x * ydot - y * xdot) / (x * x + y * y))
    return d, ddot


def decimal_year(iso):
    day = datetime.date.fromisoformat(iso)
    start = datetime.date(day.year, 1, 1)
    length = (datetime.date(day.year + 1, 1, 1) - start).days
    return day.year + (day - start).days / length


def check(skyutil, path):
    failures = checked = 0
    for line in sys.stdin:
        if not line.split():
            continue
        lat, lon, feet, date = line.split()
        out = subprocess.run([skyutil, "magvar", lat, lon, "--altitude", feet, "--date", date, "--json"],
                             capture_output=True, text=True)
        got = json.loads(out.stdout) if out.returncode == 0 else {}
        d, ddot = declination(path, float(lat), float(lon), float(feet) * 0.3048, decimal_year(date))
        ok = (out.returncode == 0 and abs(got["variation"] - d) <= 0.05
              and abs(got["annualChange"] - ddot) <= 0.005 and got["lat"] == float(lat)
              and got["lon"] == float(lon) and got["date"] == date)
        if not ok:
            failures += 1
            print(f"FAIL: magvar {lat} {lon} --altitude {feet} --date {date}: {out.stdout.strip()}"
                  f"{out.stderr.strip()}; reference {d:.4f} {ddot:.4f}", file=sys.stderr)
        checked += 1
    return checked, failures


if __name__ == "__main__":
    if sys.argv[1] == "--check":
        checked, failures = check(sys.argv[2], sys.argv[3])
        print(f"{checked} points, {failures} failed")
        sys.exit(1 if failures or checked < 20 else 0)
    path, lat, lon, height, year = sys.argv[1], *map(float, sys.argv[2:6])
    d, ddot = declination(path, lat, lon, height, year)
    print(f"{d:.4f} {ddot:.4f}")

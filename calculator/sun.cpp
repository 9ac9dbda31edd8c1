#include "calculator/sun.h"

#include <cmath>
#include <string>

#include "airports/airportfile.h"
#include "airports/lookup.h"
#include "calculator/calendar.h"
#include "calculator/records.h"
#include "navigation/mapcoords.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/stripblk.h"
#include "toolkit/window.h"

namespace sky::calc {

using namespace toolkit;

namespace {

const WindowSpec sunWindow{
    .box = {.top = 18, .left = 5, .bottom = 21, .right = 76}, .shadow = true, .title = " Sun Azmuth "};

void drawSunWindow() {
    WINDOW(sunWindow);
    normalColours();
}

void noCoordinates() {
    const std::string blanks(60, ' ');
    TONE(tones::fault);
    CENTERLINE(22, blanks);
    CENTERLINE(22, "Your Airport File has no FS Map coordinates.");
    PAUSE(2);
    CENTERLINE(22, blanks);
}

void timeLine(int row, std::string_view label, const TimeTexts& t) {
    moveAndPrint(row, 21, std::string(label) + t.hours + ":" + t.minutes + " LST     " + t.gmtHours + ":" + t.minutes +
                         " GMT");
}


// The feature on the airport the lookup leaves in a.
void sunFor(airports::AirportRecord& a, const CalendarDate& calendarDate, const config::Settings& settings) {
    normalColours();
    clearScreen();
    drawSunWindow();
    const std::string date = sunDateLine(calendarDate);
    const Rect dateBox{.top = 6, .left = 10, .bottom = 12, .right = 70};
    BOXFRAME(dateBox, 0);
    CENTERLINE(7, "The Sunrise/Sunset will be calculated for...");
    CENTERLINE(9, date);
    CENTERLINE(11, "To change this date use <C>alendar");
    PAINTAT(dateBox, ATTRIB(Color::yellow, Color::black));

    airports::AirportLookup lookup = airports::FINDAIRPORT(settings);
    a = std::move(lookup.record);
    normalColours();
    for (int row = 3; row <= 15; ++row) CENTERLINE(row, std::string(74, ' '));
    if (!lookup.number) return;

    const std::optional<nav::LatLon> pos = sunPosition(a);
    if (!pos) {
        noCoordinates();
        return;
    }
    a.north = STRIPBLK(a.north);
    a.east = STRIPBLK(a.east);
    const SunScreen sun =
        sunScreen(*pos, dayOfYearFor(calendarDate.month, calendarDate.day, monthTable(calendarDate.yearsSince1900)));
    CENTERLINE(10, "LATITUDE: " + sun.latText + "      LONGITUDE: " + sun.lonText);
    drawSunWindow();

    if (!sun.day.risesAndSets) {
        moveAndPrint(22, 25, "NO SUNRISE OR SUNSET");
        WAITKEY();
        return;
    }
    CENTERLINE(18, date);
    const Rect airportBox{.top = 6, .left = 12, .bottom = 12, .right = 68};
    BOXFRAME(airportBox, 0);
    a.airportName = STRIPBLK(a.airportName);
    CENTERLINE(7, a.airportName + ", " + a.state);
    PAINTAT(airportBox, ATTRIB(Color::yellow, Color::black));
    timeLine(20, "TIME OF SUNRISE: ", sun.rise);
    timeLine(21, "TIME OF SUNSET : ", sun.set);
    CENTERLINE(24, " Any Key  ");
    PAINTAT(sunWindow.frame(), ATTRIB(Color::white, Color::brown));
    WAITKEY();
}

}  // namespace

void SUNTIMES(CalcRecords& records, const config::Settings& settings) {
    airports::AirportRecord airport;
    sunFor(airport, records.calendarDate, settings);
    // The lookup's record is the one the loading sheet shows: it holds the
    // airport now, blanks stripped as the screen left them.
    records.aircraft = recordFields(airport);
}

}  // namespace sky::calc

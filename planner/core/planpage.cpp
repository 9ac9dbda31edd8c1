#include "planner/planpage.h"

#include "planner/leglog.h"
#include "planner/planfields.h"
#include "toolkit/numtext.h"

namespace sky::planner {

using toolkit::NumBare;

namespace {

const std::string ruleEquals(75, '=');
const std::string ruleDashes(75, '-');

void airportBlock(std::vector<std::string>& page, const PlanAirport& a) {
    page.insert(page.end(), {
                                "  Airport          :  " + a.airportName + " - " + "Lat/Long = " + a.latLongText,
                                "  ATIS             :  " + a.atis,
                                "  VOR              :  " + a.vor,
                                "  ILS              :  " + a.ils,
                                "  Tower            :  " + a.tower,
                                "  Beacon (ADF)     :  " + a.beacon,
                                "  Active Runway    :  " + a.activeRunway,
                                "  East             :  " + a.east,
                                "  North            :  " + a.north,
                                "  Altitude         :  " + a.altitude,
                                ruleDashes,
                            });
}

}  // namespace

std::vector<std::string> planPage(const FlightPlan& plan, const WindState& wind, const std::string& pilotName,
                                  const std::string& date, const std::string& timeFiled, PlanFormTable table) {
    const std::string correction = wind.courseCorrection.empty() ? "No Correction Entered" : wind.courseCorrection;
    std::vector<std::string> page{
        "",
        "",
        "  FLIGHT PLAN FOR ... " + std::string(" ") + date,
        "  TIME FILED: " + timeFiled,
        ruleEquals,
        "  Pilot   :  " + pilotName,
        "  Purpose :  " + plan.purpose,
        "  Aircraft:  " + plan.aircraft,
        ruleEquals,
        "  Total flight distance/nautical miles = " + plan.nauticalMiles,
        "  Wind Bearing FROM : " + NumBare(wind.windFrom) + "\xF8" + "  @ Windspeed : " + NumBare(wind.windSpeed) +
            " MPH",
        "  True Air Speed : " + plan.trueAirSpeed + "    Est Groundspeed : " + plan.groundSpeedText,
        "  Initial GENERAL heading : " + plan.generalHeading,
        "  Wind Course correction - FLY : " + correction,
        ruleEquals,
    };
    airportBlock(page, plan.departure);
    airportBlock(page, plan.destination);
    page.insert(page.end(), {ruleEquals, "", std::string(31, '-') + " CHECKPOINTS " + std::string(31, '-')});
    for (std::string& line : logLines(plan, ruleDashes)) page.push_back(std::move(line));
    page.push_back(std::string(45, ' ') + "===== Arrival Time");
    // Fields added to the form follow, each that holds a text on a line of
    // its own, as the form labels it.
    for (const PlanFormLine* line : addedLines(table))
        if (const std::string& text = fieldText(*line, plan); !text.empty())
            page.push_back("  " + std::string(line->label) + text);
    // Nothing runs past the page's 80 columns: a long pilot's name or a
    // number in the overflow form is cut there.
    for (std::string& line : page)
        if (line.size() > pageWidth) line.resize(pageWidth);
    return page;
}

}  // namespace sky::planner

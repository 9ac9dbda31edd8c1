#include "planner/print.h"

#include "planner/planfile.h"
#include "planner/planpage.h"

#include "platform/platform.h"
#include "toolkit/errors.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::planner {

Refused PRINTPLAN(const FlightPlan& plan, const WindState& wind, const std::string& pilotName) {
    if (!toolkit::PRINTERREADY()) return std::nullopt;
    toolkit::setColour(toolkit::Color::yellow + toolkit::Color::blink, toolkit::Color::black);
    toolkit::CENTERLINE(19, "Printing Flight Plan....");
    toolkit::normalColours();
    toolkit::present();
    const DateTime t = platform::now();
    for (const std::string& line :
         planPage(plan, wind, pilotName, toolkit::dateText,
                  toolkit::CLOCKTEXT(t.hour, t.minute, t.second)))
        platform::printerLine(line);
    const bool handedOn = platform::printerFormFeed();
    toolkit::CENTERLINE(19, std::string(50, ' '));
    // The queue refused the page after the check had passed.
    if (!handedOn) return Refusal{err::deviceFault, "Plan not printed"};
    return std::nullopt;
}

}  // namespace sky::planner

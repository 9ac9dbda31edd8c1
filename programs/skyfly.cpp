#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "flight/flyprogram.h"
#include "flight/flystyle.h"
#include "platform/feed.h"
#include "programs/startup.h"
#include "text/cp437.h"
#include "tools/cli.h"

using namespace sky;

int main(int argc, char** argv) {
    const flight::ParsedArgs parsed = flight::parseFlyArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return parsed.status;
    const flight::FlyOptions& options = *parsed.options;
    std::optional<config::Settings> settings;
    flight::FlightPlanFile file;
    try {
        settings = util::parmSettings();
        if (!settings) {
            std::fprintf(stderr, "skyfly: PARM.OVL is missing here; skyutil init DIR makes a working directory\n");
            return 1;
        }
        file = flight::loadFlightPlan(options.plan.empty() ? flight::newestPlan(*settings) : options.plan, *settings);
    } catch (const util::Failure& f) {
        std::fprintf(stderr, "skyfly: %s\n", f.what());
        return 1;
    } catch (const flight::PlanProblem& p) {
        std::fprintf(stderr, "skyfly: %s\n", p.what());
        return 1;
    }
    {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        if (gmtime_r(&now, &utc)) flight::addVariations(file.route, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    }
    if (file.route.points.size() < 2) {
        std::fprintf(stderr, "skyfly: the plan has no route to follow\n");
        return 1;
    }
    if (options.replay.empty() && !options.gpsd) {
        const std::string why = platform::openFeed(options.listenAddress, options.listenPort);
        if (!why.empty()) {
            std::fprintf(stderr, "skyfly: cannot listen on %s port %d: %s\n", options.listenAddress.c_str(),
                         options.listenPort, why.c_str());
            return 1;
        }
    }
    if (options.log || options.json || !isatty(STDOUT_FILENO)) {
        // The screen names the plan; the log tells the one chosen for it.
        if (options.plan.empty())
            std::fprintf(stderr, "skyfly: following %s, the plan saved last\n", text::toUtf8(file.path).c_str());
        return flight::followFlight(options, file, false);
    }
    return programs::runProgram(flight::flyStyle, [&] {
        toolkit::normal = {settings->textColour, settings->backColour};
        return flight::followFlight(options, file, true);
    });
}

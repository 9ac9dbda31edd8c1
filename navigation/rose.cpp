#include "navigation/rose.h"

#include "text/cp437.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/stripblk.h"

namespace sky::nav {

namespace {

std::array<std::string, 22> roseLines() {
    // Frame from column 12 to 69, the north-south line at column 41.
    const char* rows[22] = {
        "   ╔═══════════╦════════════════════════════════╦═══════════╗",
        "   ║           ║               360°             ║           ║",
        "   ╠═══════════╝     330°                30°    ╚═══════════╣",
        "   ║                            │                           ║",
        "   ║                            │                           ║",
        "   ║        310°          ·     │      ·         50°        ║",
        "   ║               ·            │              ·            ║",
        "   ║                 ·       ·  │   ·       ·               ║",
        "   ║    290°            ·       │        ·           70°    ║",
        "   ║                ·      ·    │     ·      ·              ║",
        "   ║                          · │   ·                       ║",
        "   ║  270°  ────────────────────·────────────────────  90°  ║",
        "   ║                         ·  │   ·                       ║",
        "   ║                ·     ·     │      ·     ·              ║",
        "   ║   250°           ·      ·  │   ·      ·         110°   ║",
        "   ║                ·           │            ·              ║",
        "   ║                      ·     │      ·                    ║",
        "   ║          230°              │               130°        ║",
        "   ║                            │                           ║",
        "   ╠═══════════╗     210°                160°   ╔═══════════╣",
        "   ║           ║               180°             ║           ║",
        "   ╚═══════════╩════════════════════════════════╩═══════════╝",
    };
    std::array<std::string, 22> lines;
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = text::fromUtf8(rows[i]);
    return lines;
}

}  // namespace

const std::array<std::string, 22> compassRoseLines = roseLines();

toolkit::Outcome ROSESCREEN(const Course& course, std::string_view departureState,
                std::string_view destinationState, std::string& departureName,
                std::string& destinationName, std::string_view pilotFirstName) {
    using namespace toolkit;
    const CourseTexts texts = courseTexts(course);
    const CompassPoint point = COMPASSPOINT(course.heading);

    normalColours();
    clearScreen();
    CENTERLINE(1, "Initial Heading and Great Circle Distance");
    for (size_t i = 0; i < compassRoseLines.size(); ++i) CENTERLINE(3 + static_cast<int>(i), compassRoseLines[i]);

    moveCursor(4, 15);
    PRINT(texts.headingLabel);
    moveCursor(4, 60);
    PRINT(texts.distanceText + " NM");
    moveCursor(23, 15);
    PRINT(std::string(departureState) + " to " + std::string(destinationState));
    moveCursor(23, 60);
    PRINT(texts.kmText + " KM");
    PAINTAT({.top = 4, .left = 13, .bottom = 23, .right = 68}, ATTRIB(Color::yellow, Color::black));

    setColour(Color::yellow + Color::blink, Color::black);
    moveCursor(point.row, point.col);
    PRINT(texts.headingLabel);
    normalColours();

    departureName = STRIPBLK(departureName);
    destinationName = STRIPBLK(destinationName);
    CENTERLINE(2, departureName + " to " + destinationName);
    // A first name too long for the row is cut, so that the question stays.
    const std::string question = ", do you want to file this FLIGHT PLAN (Y-N)";
    CENTERLINE(25, std::string(pilotFirstName.substr(0, 80 - question.size())) + question);

    return KEYIN("YN") == 'Y' ? Outcome::chosen : Outcome::backToMenu;
}

}  // namespace sky::nav

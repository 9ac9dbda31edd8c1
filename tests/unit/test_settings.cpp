#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"
#include "toolkit/errors.h"

using sky::RunError;
using sky::config::parseSettingsText;
using sky::config::Settings;

namespace {

// The twelve fields of a parsed image, as texts, for compact comparison.
std::vector<std::string> fields(const Settings& s) {
    return {s.suitePath, s.planPath,   s.spare3,  s.airportPath, s.aircraftPath,          s.pilotName,
            std::to_string(s.textColour), std::to_string(s.backColour), s.spare9, s.spare10, s.spare11,
            s.spare12};
}

int errorOf(std::string_view bytes) {
    try {
        parseSettingsText(bytes);
    } catch (const RunError& e) {
        return e.number;
    }
    return 0;
}

const std::string setupFile =
    "\"C:\\ZUMARA\\\",\"C:\\ZUMARA\\PLANS\\\",\"\",\"C:\\ZUMARA\\DATA\\\",\"C:\\ZUMARA\\ACF\\\","
    "\"Jane Q Pilot\",15,1,\"\"\r\n\"\",\"\",\"\"\r\n";

}  // namespace

TEST(Settings, FileAsTheSetupProgramsWriteIt) {
    Settings s = parseSettingsText(setupFile);
    EXPECT_EQ(fields(s), (std::vector<std::string>{"C:\\ZUMARA\\", "C:\\ZUMARA\\PLANS\\", "", "C:\\ZUMARA\\DATA\\",
                                                    "C:\\ZUMARA\\ACF\\", "Jane Q Pilot", "15", "1", "", "", "",
                                                    ""}));
    EXPECT_EQ(s.pilotFirstName, "Jane");
    EXPECT_EQ(s.textAttr, 31);
}

TEST(Settings, FieldRules) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"one per line, LF", "a\nb\nc\nd\ne\nJo\n7\n0\ni\nj\nk\nl\n",
         {"a", "b", "c", "d", "e", "Jo", "7", "0", "i", "j", "k", "l"}},
        {"CR line ends", "a\rb\rc\rd\re\rJo\r7\r0\ri\rj\rk\rl",
         {"a", "b", "c", "d", "e", "Jo", "7", "0", "i", "j", "k", "l"}},
        {"empty unquoted field before a line end", "a,b,c,d,e,Jo,7,0,  \r\nj,k,",
         {"a", "b", "c", "d", "e", "Jo", "7", "0", "", "j", "k", ""}},
        {"a trailing comma makes one more field", "a,b,c,d,e,Jo,7,0,i,\nj,k,l",
         {"a", "b", "c", "d", "e", "Jo", "7", "0", "i", "", "j", "k"}},
        {"quoted field keeps its commas", "a,b,c,d,e,\"Pilot, Jane\",7,0,i\nj,k,l",
         {"a", "b", "c", "d", "e", "Pilot, Jane", "7", "0", "i", "j", "k", "l"}},
        {"leading blanks skipped, trailing blanks of unquoted fields dropped",
         "  a ,\tb,c,d,e,   Jane Q Pilot  , 7 , 1 ,i\nj,k,l",
         {"a", "b", "c", "d", "e", "Jane Q Pilot", "7", "1", "i", "j", "k", "l"}},
        {"quoted blanks kept", "a,b,c,d,e,\" Jane \",7,0,i\nj,k,l",
         {"a", "b", "c", "d", "e", " Jane ", "7", "0", "i", "j", "k", "l"}},
        {"text after a closing quote ignored", "\"a\"xyz,b,c,d,e,f,7,0,i\nj,k,l",
         {"a", "b", "c", "d", "e", "f", "7", "0", "i", "j", "k", "l"}},
        {"empty fields", ",,,,,,,,\n,,x", {"", "", "", "", "", "", "0", "0", "", "", "", "x"}},
        {"empty line is an empty field", "a\nb\n\nd\ne\nf\n7\n0\n\n\n\n\n",
         {"a", "b", "", "d", "e", "f", "7", "0", "", "", "", ""}},
        {"nothing after field twelve is read", "a,b,c,d,e,f,7,0,i\nj,k,l,m,\x01\x02 junk,\"\n",
         {"a", "b", "c", "d", "e", "f", "7", "0", "i", "j", "k", "l"}},
        {"Ctrl-Z ends the data, junk after field twelve", "a,b,c,d,e,f,7,0,i\nj,k,l\x1A\0\0",
         {"a", "b", "c", "d", "e", "f", "7", "0", "i", "j", "k", "l"}},
        {"colour numbers out of range passed on", "a,b,c,d,e,f,99,-3,i\nj,k,l",
         {"a", "b", "c", "d", "e", "f", "99", "-3", "i", "j", "k", "l"}},
        {"a fraction rounds half to even", "a,b,c,d,e,f,14.5,1.5,i\nj,k,l",
         {"a", "b", "c", "d", "e", "f", "14", "2", "i", "j", "k", "l"}},
        {"quoted number", "a,b,c,d,e,f,\"7\",\" 1\",i\nj,k,l",
         {"a", "b", "c", "d", "e", "f", "7", "1", "i", "j", "k", "l"}},
        {"unterminated quote ends at the line end", "a,b,c,d,e,\"Jane,7,0\n7,0,i\nj,k,l",
         {"a", "b", "c", "d", "e", "Jane,7,0", "7", "0", "i", "j", "k", "l"}},
        {"code page 437 letters kept", "a,b,c,d,e,Ren\x82,7,0,i\nj,k,l",
         {"a", "b", "c", "d", "e", "Ren\x82", "7", "0", "i", "j", "k", "l"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(fields(parseSettingsText(c.bytes)), c.want);
        } catch (const RunError& e) {
            ADD_FAILURE() << "RunError " << e.number;
        }
    }
}

TEST(Settings, FaultsRaiseTheirErrorNumbers) {
    struct Case {
        const char* what;
        std::string bytes;
        int number;
    };
    const std::string longField(sky::config::maxField + 1, 'x');
    const std::vector<Case> cases = {
        {"empty file", "", sky::err::inputPastEnd},
        {"eleven fields", "a,b,c,d,e,f,7,0,i\nj,k", sky::err::inputPastEnd},
        {"a final line end is no twelfth field", "a,b,c,d,e,f,7,0,i\nj,k\n", sky::err::inputPastEnd},
        {"unquoted name cut at its comma shifts the colours", "a,b,c,d,e,Pilot, Jane,7,0,i\nj,k,l",
         sky::err::typeMismatch},
        {"colour as a word", "a,b,c,d,e,f,blue,0,i\nj,k,l", sky::err::typeMismatch},
        {"colour with trailing text", "a,b,c,d,e,f,7x,0,i\nj,k,l", sky::err::typeMismatch},
        {"colour too big for 16 bits", "a,b,c,d,e,f,40000,0,i\nj,k,l", sky::err::overflow},
        {"a field longer than the limit", "a,b,c,d,e," + longField + ",7,0,i\nj,k,l", sky::err::outOfStringSpace},
        {"a huge quoted field", "\"" + std::string(100000, 'y'), sky::err::outOfStringSpace},
        {"NUL byte in a field", std::string("a,b\0c,c,d,e,f,7,0,i\nj,k,l", 25), sky::err::deviceIo},
        {"Ctrl-Z before field twelve", "a,b,c,d,e,f,7,0,i\nj,\x1Ak,l", sky::err::inputPastEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(c.bytes), c.number);
    }
}

TEST(Settings, BinaryGarbageNeverCrashes) {
    // A fixed pseudo-random byte stream: whatever happens is a value or a
    // RunError, never anything else.
    uint32_t x = 12345;
    for (int run = 0; run < 200; ++run) {
        std::string bytes(static_cast<size_t>(run * 7), '\0');
        for (char& b : bytes) {
            x = x * 1103515245u + 12345u;
            b = static_cast<char>(x >> 24);
        }
        try {
            Settings s = parseSettingsText(bytes);
            EXPECT_LE(s.pilotName.size(), sky::config::maxField);
        } catch (const RunError&) {
        }
    }
}

TEST(Settings, FirstName) {
    struct Case {
        const char* name;
        const char* first;
    };
    const Case cases[] = {{"Jane Q Pilot", "Jane"}, {"Maverick", "Maverick"}, {" Jane", ""}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(sky::config::firstNameOf(c.name), c.first) << c.name;
}

// What both programs do around their main menu: take the terminal, run,
// catch a run-time fault once for the error trap, give the terminal back.
#pragma once

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "programs/state.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/style.h"

namespace sky::programs {

// Exit statuses.
constexpr int exitOk = 0, exitNoSettings = 1, exitError = 2;

// Runs body (which returns the exit status) as the program of the given
// look, from a new program state. A RunError ends it through the
// error-trap screen.
template <class Body>
int runProgram(const toolkit::Style& look, Body body) {
    resetState();
    toolkit::style = &look;
    platform::init();
    int status = exitError;
    try {
        try {
            status = body();
        } catch (const std::bad_alloc&) {
            raise(err::outOfMemory);
        } catch (const std::exception&) {
            // Any other fault of the library (a range, a length) is an
            // argument outside what an operation accepts.
            raise(err::illegalCall);
        }
    } catch (const RunError& e) {
        toolkit::ERRTRAP(e.number);
        status = exitError;
    }
    platform::finish();
    if (status == exitNoSettings) {
        // Under the message the screen keeps: what to do on this system.
        std::fprintf(stderr, "%s: PARM.OVL is missing here; skyutil init DIR makes a working directory\n",
                     std::string(look.program).c_str());
    }
    return status;
}

// Start-up on a taken terminal: a cleared bright-white-on-black screen,
// the settings read into the program state, then the main menu on that
// state until it returns (" DOS ", " Quit "), then a cleared
// light-grey-on-black screen. Returns the exit status.
template <class MainMenu>
int startUp(MainMenu mainMenu) {
    toolkit::setColour(toolkit::Color::white, toolkit::Color::black);
    toolkit::clearScreen();
    if (config::LOADSETTINGS(state.settings) == config::Loaded::Missing) return exitNoSettings;
    mainMenu(state);
    toolkit::setColour(toolkit::Color::lightGrey, toolkit::Color::black);
    toolkit::clearScreen();
    toolkit::present();
    return exitOk;
}

// A short notice on row 25, kept until the next choice on the menu bar.
using toolkit::Notice;

}  // namespace sky::programs

// How a dialogue ended, for its caller to act on.
#pragma once

namespace sky::toolkit {

enum class Outcome {
    chosen,      // the user went through with it
    backToMenu,  // the user gave up: the main menu restores its screen
};

}  // namespace sky::toolkit

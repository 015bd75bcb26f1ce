// The program's start-up.
#pragma once

namespace app {

// Builds the application context on its own thread, runs the application and ends the
// process with the application's exit status; 101 for a fatal start-up failure. Never
// returns.
[[noreturn]] void run();

}  // namespace app

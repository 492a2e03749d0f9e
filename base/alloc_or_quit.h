// Allocation that ends the program when memory runs out.
#pragma once

#include <cstddef>

// Returns a block from the runtime heap (release it with free). On failure
// shows "There is not enough memory, aborting", runs the shut-down path and
// returns null.
void* AllocOrQuit(std::size_t size);

// The shut-down path that AllocOrQuit runs (saving the settings, destroying
// the view, posting the quit message). The shell installs it at start-up.
using ShutdownHandler = void (*)();
ShutdownHandler SetShutdownHandler(ShutdownHandler handler);

// The search walk's watch on the window's thread: the thread's messages
// keep flowing while the workers search, a walk that takes long shows its
// progress with a "Stop" button, and Esc or Stop ends it.
#pragma once

#include <windows.h>

// Installs the watch for every walk; called once at start-up.
void InstallWalkWatch();

// The progress panel's controls.
inline constexpr int WalkProgressBarId = 1;
inline constexpr int WalkStopButtonId = 2;

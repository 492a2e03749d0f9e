// Start-up of the reader's one instance: hand-over to a running one, or the
// settings, the window class and the main window.
#pragma once

#include <windows.h>

enum class InstanceStart {
    Started,     // the main window is up
    HandedOver,  // another instance runs and was brought forward
    Failed,      // the main window could not be created
};

// Runs the instance start; `window` receives the main window when started.
InstanceStart StartInstance(int showCommand, HWND* window);

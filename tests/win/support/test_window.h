// A plain top-level test window with an optional menu, destroyed with the
// object.
#pragma once

#include <windows.h>

class TestWindow {
  public:
    TestWindow(int left, int top, int width, int height, HMENU menu = nullptr);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND get() const { return window_; }

  private:
    HWND window_;
};

// Handles every message waiting for this thread's windows.
void PumpMessages();

// Handles messages until none has come for a tenth of a second (at most a few
// seconds): under Wine the X window manager answers a show, move or maximize
// later, and the window's rectangle changes when its answer arrives.
void SettleWindows();

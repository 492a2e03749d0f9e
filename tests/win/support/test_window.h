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

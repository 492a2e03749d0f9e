// Answers the next top-level dialog that this process opens (a message box),
// from a second thread, and reports what it showed.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

struct SeenDialog {
    bool found = false;
    std::wstring caption;
    std::wstring text;  // the texts of its static controls, joined by '\n'
};

class DialogWatcher {
  public:
    // answer: the command sent to the dialog once it is seen (IDOK, IDYES ...).
    explicit DialogWatcher(int answer, DWORD timeoutMs = 10000);
    ~DialogWatcher();
    // Waits for the watcher thread and returns what it saw.
    SeenDialog Result();

  private:
    void Watch();
    int answer_;
    DWORD timeoutMs_;
    SeenDialog seen_;
    std::thread thread_;
};

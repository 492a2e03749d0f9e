// Keeps the clipboard open for a while, as a busy program would: prints
// "held" once it has it, then closes it after the given milliseconds. It
// opens it for a window of its own, as programs do (Wine lets a second
// opener with no window in while the first one also has none).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const DWORD ms = argc > 1 ? static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10)) : 3000;
    HWND window = CreateWindowExW(0, L"STATIC", L"clipboard holder", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr || !OpenClipboard(window)) {
        std::printf("cannot open the clipboard\n");
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(ms);
    CloseClipboard();
    DestroyWindow(window);
    return 0;
}

#include "tests/win/support/dialog_watcher.h"

namespace {

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindOwnDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (process == search->process && IsWindowVisible(window) &&
        std::wstring(className) == L"#32770") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM param) {
    auto* text = reinterpret_cast<std::wstring*>(param);
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (lstrcmpiW(className, L"Static") == 0) {
        wchar_t buffer[512] = {};
        GetWindowTextW(child, buffer, 512);
        if (buffer[0] != 0) {
            if (!text->empty())
                text->push_back(L'\n');
            text->append(buffer);
        }
    }
    return TRUE;
}

}  // namespace

DialogWatcher::DialogWatcher(int answer, DWORD timeoutMs)
    : answer_(answer), timeoutMs_(timeoutMs), thread_([this] { Watch(); }) {}

DialogWatcher::~DialogWatcher() {
    if (thread_.joinable())
        thread_.join();
}

SeenDialog DialogWatcher::Result() {
    if (thread_.joinable())
        thread_.join();
    return seen_;
}

void DialogWatcher::Watch() {
    const DWORD start = GetTickCount();
    Search search{GetCurrentProcessId(), nullptr};
    while (GetTickCount() - start < timeoutMs_) {
        search.found = nullptr;
        EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr)
            break;
        Sleep(20);
    }
    if (search.found == nullptr)
        return;
    Sleep(50);  // let the box finish filling its controls
    seen_.found = true;
    wchar_t caption[256] = {};
    GetWindowTextW(search.found, caption, 256);
    seen_.caption = caption;
    EnumChildWindows(search.found, CollectStaticText, reinterpret_cast<LPARAM>(&seen_.text));
    PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(answer_, BN_CLICKED), 0);
}

// belvane_random_ui.exe SEED EVENTS: drives a running reader with EVENTS
// random events drawn from SEED: commands, keys, characters, clicks, the
// wheel, the scroll bar, resizes, and in every dialog that opens its buttons,
// lists and boxes, keys at its focus and commands posted to the main window
// behind it. After each event the reader must answer within the hang limit.
// Every event is printed with its number, so a failure can be replayed with
// the same seed. Exit code 0 when the reader lived through all events and
// ended normally at the close, 1 on a crash, 4 on a hang, 2 on a usage error.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "app/state_probe_fields.h"

namespace {

const wchar_t ReaderClass[] = L"Quorvale\\Belvane - 1-10";
const wchar_t ReaderTitle[] = L"Belvane - 1-10";
constexpr DWORD HangLimitMs = 20000;
constexpr int AboutLinkButton = 1025;  // opens the publisher's page: not clicked

// Commands of the main window; Exit and the update check (a browser) stay out.
const int Commands[] = {40004, 119, 40006, 122, 40007, 40009, 40008, 123,
                        110,   109, 116,   117, 40020, 40021, 40052};
const WPARAM MainKeys[] = {VK_RETURN, VK_UP,   VK_DOWN,  VK_PRIOR, VK_NEXT,   VK_HOME,
                           VK_END,    VK_LEFT, VK_RIGHT, VK_SPACE, VK_ESCAPE, VK_F1};
const WPARAM DialogKeys[] = {VK_TAB,  VK_RETURN, VK_ESCAPE, VK_UP,    VK_DOWN,
                             VK_LEFT, VK_RIGHT,  VK_HOME,   VK_END,   VK_PRIOR,
                             VK_NEXT, VK_DELETE, VK_BACK,   VK_SPACE, VK_F1};

// xorshift64*: the same seed gives the same events.
struct Random {
    std::uint64_t state;
    std::uint64_t Next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ULL;
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
};

Random rng{0};
HWND reader = nullptr;
HANDLE readerProcess = nullptr;
DWORD readerProcessId = 0;
DWORD readerThread = 0;

// A typed character: ASCII, Hebrew letters and points, the 224 letters,
// Latin combining marks, a few controls.
wchar_t RandomCharacter() {
    switch (rng.Below(6)) {
        case 0:
        case 1:
            return static_cast<wchar_t>(0x20 + rng.Below(0x5F));
        case 2:
            return static_cast<wchar_t>(0x5D0 + rng.Below(27));
        case 3:
            return static_cast<wchar_t>(0x5B0 + rng.Below(0x18));
        case 4:
            return static_cast<wchar_t>(0xE0 + rng.Below(27));
        default: {
            const wchar_t others[] = {0x300, 0x301, 0x308, 0x327, 0x36F, 8, 13, 27, 0x7B};
            return others[rng.Below(static_cast<int>(sizeof others / sizeof others[0]))];
        }
    }
}

bool LastCommand(long long* command) {
    static const UINT probe = RegisterWindowMessageW(StateProbeMessageName);
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(reader, probe, ProbeLastCommand, 0, SMTO_NORMAL, HangLimitMs,
                            &result) == 0) {
        return false;
    }
    *command = static_cast<long long>(static_cast<LRESULT>(result));
    return true;
}

// The reader has taken every event posted so far: a command that nothing
// handles, posted after them, has reached the main window (the reader's
// posted messages are handled in order, also inside its dialogs), within
// the hang limit.
bool Answers() {
    static int marker = 0;
    marker = marker == 30001 ? 30002 : 30001;
    PostMessageW(reader, WM_COMMAND, static_cast<WPARAM>(marker), 0);
    const DWORD start = GetTickCount();
    long long last = 0;
    while (LastCommand(&last)) {
        if (last == marker) {
            return true;
        }
        if (GetTickCount() - start >= HangLimitMs) {
            return false;
        }
        Sleep(2);
    }
    return false;
}

bool Alive() {
    return WaitForSingleObject(readerProcess, 0) == WAIT_TIMEOUT;
}

struct DialogFind {
    HWND enabled = nullptr;
    int count = 0;
};

BOOL CALLBACK FindEnabledDialog(HWND window, LPARAM param) {
    auto* find = reinterpret_cast<DialogFind*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process == readerProcessId && IsWindowVisible(window) &&
        std::wcscmp(className, L"#32770") == 0) {
        ++find->count;
        if (IsWindowEnabled(window)) {
            find->enabled = window;
        }
    }
    return TRUE;
}

// The reader's dialog that takes input now (the innermost one), or null.
HWND ActiveDialog() {
    DialogFind find;
    EnumWindows(FindEnabledDialog, reinterpret_cast<LPARAM>(&find));
    return find.enabled;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    if (IsWindowVisible(child) && IsWindowEnabled(child) &&
        GetDlgCtrlID(child) != AboutLinkButton) {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    }
    return TRUE;
}

LPARAM RandomPoint(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return MAKELPARAM(rng.Below(client.right + 1), rng.Below(client.bottom + 1));
}

void Click(HWND window) {
    const LPARAM at = RandomPoint(window);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
    std::printf("click %d,%d", LOWORD(at), HIWORD(at));
}

void Resize(HWND window) {
    const int w = 150 + rng.Below(850), h = 120 + rng.Below(620);
    const int x = rng.Below(1024 - 100), y = rng.Below(768 - 100);
    // Asynchronous: a reader that does not answer cannot hold the driver.
    SetWindowPos(window, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    std::printf("resize %d,%d %dx%d", x, y, w, h);
}

void PostCommand(HWND main) {
    const int command = Commands[rng.Below(static_cast<int>(sizeof Commands / sizeof(int)))];
    PostMessageW(main, WM_COMMAND, static_cast<WPARAM>(command), 0);
    std::printf("command %d", command);
}

template <std::size_t N>
WPARAM Pick(const WPARAM (&keys)[N]) {
    return keys[rng.Below(static_cast<int>(N))];
}

void PostKey(HWND target, WPARAM key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    std::printf("key 0x%02X", static_cast<unsigned>(key));
}

void MainEvent(HWND main) {
    switch (rng.Below(12)) {
        case 0:
        case 1:
        case 2:
            PostCommand(main);
            return;
        case 3:
        case 4:
            PostKey(main, Pick(MainKeys));
            return;
        case 5: {
            const wchar_t c = RandomCharacter();
            PostMessageW(main, WM_CHAR, c, 1);
            std::printf("char U+%04X", static_cast<unsigned>(c));
            return;
        }
        case 6:
            Click(main);
            return;
        case 7: {
            const short delta = static_cast<short>(rng.Chance(50) ? WHEEL_DELTA : -WHEEL_DELTA);
            PostMessageW(main, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
            std::printf("wheel %d", delta);
            return;
        }
        case 8: {
            const int code = rng.Below(9);  // SB_LINEUP to SB_ENDSCROLL
            const int position = rng.Below(2000);
            PostMessageW(main, WM_VSCROLL, MAKEWPARAM(code, position), 0);
            std::printf("vscroll %d %d", code, position);
            return;
        }
        case 9:
            Resize(main);
            return;
        case 10: {
            const WPARAM commands[] = {SC_MAXIMIZE, SC_RESTORE, SC_MINIMIZE, SC_RESTORE};
            const WPARAM command = Pick(commands);
            PostMessageW(main, WM_SYSCOMMAND, command, 0);
            std::printf("syscommand 0x%X", static_cast<unsigned>(command));
            return;
        }
        default: {
            // What F1 inside a dialog sends the owner; it carries a pointer,
            // so it is sent, and About may stay open past the short wait.
            HELPINFO help{};
            help.cbSize = sizeof help;
            help.iContextType = HELPINFO_WINDOW;
            DWORD_PTR result = 0;
            SendMessageTimeoutW(main, WM_HELP, 0, reinterpret_cast<LPARAM>(&help), SMTO_NORMAL, 300,
                                &result);
            std::printf("help");
            return;
        }
    }
}

void ControlEvent(HWND dialog, HWND control) {
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    const int id = GetDlgCtrlID(control);
    if (lstrcmpiW(className, L"Button") == 0) {
        PostMessageW(control, BM_CLICK, 0, 0);
        std::printf("button %d", id);
    } else if (lstrcmpiW(className, L"ListBox") == 0) {
        DWORD_PTR count = 0;
        SendMessageTimeoutW(control, LB_GETCOUNT, 0, 0, SMTO_NORMAL, HangLimitMs, &count);
        const int index = rng.Below(static_cast<int>(count));
        PostMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        const WORD code = rng.Chance(80) ? LBN_SELCHANGE : LBN_DBLCLK;
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
        std::printf("list %d item %d code %u", id, index, code);
    } else if (lstrcmpiW(className, L"Edit") == 0) {
        if (rng.Chance(10)) {
            PostMessageW(control, WM_PASTE, 0, 0);
            std::printf("paste %d", id);
            return;
        }
        std::printf("chars %d", id);
        for (int n = 1 + rng.Below(6); n > 0; --n) {
            const wchar_t c = RandomCharacter();
            PostMessageW(control, WM_CHAR, c, 1);
            std::printf(" U+%04X", static_cast<unsigned>(c));
        }
    } else {
        Click(control);
    }
}

void DialogEvent(HWND main, HWND dialog) {
    const int kind = rng.Below(20);
    if (kind < 9) {
        std::vector<HWND> controls;
        EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&controls));
        if (!controls.empty()) {
            ControlEvent(
                dialog,
                controls[static_cast<std::size_t>(rng.Below(static_cast<int>(controls.size())))]);
            return;
        }
    }
    if (kind < 13) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        HWND focus = GetGUIThreadInfo(readerThread, &info) && info.hwndFocus != nullptr
                         ? info.hwndFocus
                         : dialog;
        PostKey(focus, Pick(DialogKeys));
        return;
    }
    switch (kind) {
        case 13:
        case 14:
            Click(dialog);
            return;
        case 15:
            PostMessageW(dialog, WM_VSCROLL, MAKEWPARAM(rng.Below(9), rng.Below(400)), 0);
            std::printf("dialog vscroll");
            return;
        case 16:
            Resize(dialog);
            return;
        case 17:
            MainEvent(main);  // a command or key behind the dialog
            return;
        default:
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            std::printf("cancel");
            return;
    }
}

// Closes whatever dialogs are open, then the reader; true when it ended with 0.
bool CloseReader() {
    for (int tries = 0; tries < 100; ++tries) {
        HWND dialog = ActiveDialog();
        if (dialog == nullptr) {
            break;
        }
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (!Answers()) {
            return false;
        }
    }
    PostMessageW(reader, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(readerProcess, HangLimitMs) != WAIT_OBJECT_0) {
        std::printf("the reader did not end at the close\n");
        return false;
    }
    DWORD code = 1;
    GetExitCodeProcess(readerProcess, &code);
    std::printf("exit=%lu\n", code);
    return code == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: belvane_random_ui SEED EVENTS\n");
        return 2;
    }
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 0);
    const long events = std::strtol(argv[2], nullptr, 10);
    rng.state = seed * 0x9E3779B97F4A7C15ULL + 1;
    const DWORD start = GetTickCount();
    while ((reader = FindWindowW(ReaderClass, ReaderTitle)) == nullptr) {
        if (GetTickCount() - start > HangLimitMs) {
            std::fprintf(stderr, "no reader window\n");
            return 2;
        }
        Sleep(10);
    }
    readerThread = GetWindowThreadProcessId(reader, &readerProcessId);
    readerProcess =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, readerProcessId);
    if (readerProcess == nullptr) {
        std::fprintf(stderr, "cannot open the reader's process\n");
        return 2;
    }
    for (long event = 1; event <= events; ++event) {
        std::printf("%ld: ", event);
        HWND dialog = ActiveDialog();
        if (dialog != nullptr) {
            DialogEvent(reader, dialog);
        } else {
            MainEvent(reader);
        }
        std::printf("\n");
        std::fflush(stdout);
        if (!Answers()) {
            const bool alive = Alive();
            std::printf("FAILED (seed %s): the reader %s after event %ld\n", argv[1],
                        alive ? "hangs" : "ended", event);
            return alive ? 4 : 1;
        }
    }
    if (!CloseReader()) {
        std::printf("FAILED (seed %s): the reader did not close normally\n", argv[1]);
        return Alive() ? 4 : 1;
    }
    std::printf("%ld events, no crash, no hang\n", events);
    return 0;
}

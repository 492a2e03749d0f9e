// belvane_driver.exe: drives a running reader from outside, the way the
// end-to-end tests need it. It finds the main window by class and title,
// sends it commands, keys, clicks, wheel and scroll bar messages, reads its
// state back through the registered state message, answers its message
// boxes and waits for it to end. One action per run; the exit code is 0 on
// success, 1 on a failed expectation, 2 on a usage error, 3 on a timeout.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "app/state_probe_fields.h"
#include "chooser/chooser_probe_fields.h"
#include "tests/e2e/driver/faces_keys_win.h"

namespace {

// The sample book's reader: class "PUBLISHER\SHORT TITLE", title the short
// title. --class names another book's reader by its class alone.
const wchar_t* windowClass = L"Quorvale\\Belvane - 1-10";
const wchar_t* windowTitle = L"Belvane - 1-10";
DWORD timeoutMs = 20000;
// With --chooser the actions go to the reader's open chooser dialog.
bool chooserTarget = false;
const wchar_t ChooserTitle[] = L"Choose Section";

int Fail(int code, const char* format, const char* detail = "") {
    std::fprintf(stderr, "driver: ");
    std::fprintf(stderr, format, detail);
    std::fprintf(stderr, "\n");
    return code;
}

HWND FindReader() {
    if (chooserTarget) {
        HWND dialog = FindWindowW(L"#32770", ChooserTitle);
        return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
    }
    return FindWindowW(windowClass, windowTitle);
}

// Waits until the reader's window exists; null after the timeout.
HWND WaitForReader() {
    const DWORD start = GetTickCount();
    for (;;) {
        HWND window = FindReader();
        if (window != nullptr) {
            return window;
        }
        if (GetTickCount() - start >= timeoutMs) {
            return nullptr;
        }
        Sleep(10);
    }
}

UINT ProbeMessage() {
    static const UINT message = RegisterWindowMessageW(StateProbeMessageName);
    static const UINT chooserMessage = RegisterWindowMessageW(ChooserProbeMessageName);
    return chooserTarget ? chooserMessage : message;
}

// One field of the reader's state; false when the reader did not answer.
bool Probe(HWND window, int field, long long* value) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, ProbeMessage(), static_cast<WPARAM>(field), 0, SMTO_ABORTIFHUNG,
                            5000, &result) == 0) {
        return false;
    }
    *value = static_cast<long long>(static_cast<LRESULT>(result));
    return true;
}

std::string Utf8(const std::wstring& text) {
    std::string utf8(4 * text.size() + 1, '\0');
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(size > 0 ? size - 1 : 0);
    return utf8;
}

struct NamedField {
    const char* name;
    int field;
};

const NamedField probeFields[] = {
    {"currentArticle", ProbeCurrentArticle},
    {"topRow", ProbeTopRow},
    {"rowCount", ProbeRowCount},
    {"maxTopRow", ProbeMaxTopRow},
    {"rowsDrawn", ProbeRowsDrawn},
    {"lineCount", ProbeLineCount},
    {"flags", ProbeFlags},
    {"viewLeft", ProbeViewLeft},
    {"viewTop", ProbeViewTop},
    {"viewWidth", ProbeViewWidth},
    {"viewHeight", ProbeViewHeight},
    {"gutter", ProbeGutter},
    {"reverseChecked", ProbeReverseChecked},
    {"bookmarkChecked", ProbeBookmarkChecked},
    {"backEnabled", ProbeBackEnabled},
    {"forwardEnabled", ProbeForwardEnabled},
    {"scrollMin", ProbeScrollMin},
    {"scrollMax", ProbeScrollMax},
    {"scrollPos", ProbeScrollPos},
    {"bookmarkCount", ProbeBookmarkCount},
    {"skipRemoveQuestion", ProbeSkipRemoveQuestion},
    {"lastCommand", ProbeLastCommand},
    {"frameWidth", ProbeFrameWidth},
    {"frameHeight", ProbeFrameHeight},
    {"fontSize", ProbeFontSize},
    {"letterBase", ProbeLetterBase},
    {"toolbarHeight", ProbeToolbarHeight},
    {"cursorHand", ProbeCursorHand},
    {"accessibleObjects", ProbeAccessibleObjects},
    {"line0Height", ProbeLineHeight + 0},
    {"line1Height", ProbeLineHeight + 1},
    {"line0Style", ProbeLineStyle + 0},
    {"line1Style", ProbeLineStyle + 1},
    {"highlightStart", ProbeHighlightStart},
    {"highlightEnd", ProbeHighlightEnd},
    {"topLineOffset", ProbeTopLineOffset},
    {"topLineLength", ProbeTopLineLength},
    {"selectionFirst", ProbeSelectionFirst},
    {"selectionLast", ProbeSelectionLast},
    {"zoomSize", ProbeZoomSize},
    {"statusBarHeight", ProbeStatusBarHeight},
    {"fullScreen", ProbeFullScreen},
};

const NamedField chooserFields[] = {
    {"topRow", ChooserProbeTopRow},
    {"maxTopRow", ChooserProbeMaxTopRow},
    {"visibleRows", ChooserProbeVisibleRows},
    {"tableRows", ChooserProbeTableRows},
    {"rowsDrawn", ChooserProbeRowsDrawn},
    {"viewLeft", ChooserProbeViewLeft},
    {"viewTop", ChooserProbeViewTop},
    {"viewWidth", ChooserProbeViewWidth},
    {"viewHeight", ChooserProbeViewHeight},
    {"scrollMax", ChooserProbeScrollMax},
    {"scrollPos", ChooserProbeScrollPos},
    {"fontSize", ChooserProbeFontSize},
    {"shownEntries", ChooserProbeShownEntries},
    {"openSections", ChooserProbeOpenSections},
};

// The chooser's drawn rows: rowNId, rowNX, rowNWidth, rowNY, rowNHeight,
// rowNStyle for every row of the last paint.
bool ChooserRowLines(HWND window, std::vector<std::string>& lines) {
    long long drawn = 0;
    if (!Probe(window, ChooserProbeRowsDrawn, &drawn)) {
        return false;
    }
    const NamedField rowFields[] = {
        {"Id", ChooserProbeRowId},         {"X", ChooserProbeRowX},
        {"Width", ChooserProbeRowWidth},   {"Y", ChooserProbeRowY},
        {"Height", ChooserProbeRowHeight}, {"Style", ChooserProbeRowStyle}};
    for (long long i = 0; i < drawn && i < ChooserProbeRowLimit; ++i) {
        for (const NamedField& named : rowFields) {
            long long value = 0;
            if (!Probe(window, named.field + static_cast<int>(i), &value)) {
                return false;
            }
            lines.push_back("row" + std::to_string(i) + named.name + "=" + std::to_string(value));
        }
    }
    return true;
}

// The DPI the window is shown at (GetDpiForWindow answers for any
// process's window); 0 where Windows has no such call.
long long WindowDpiOf(HWND window) {
    using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
    const auto function = reinterpret_cast<GetDpiForWindowProc>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function != nullptr ? function(window) : 0;
}

// The main window's toolbar buttons: TB_GETBUTTONSIZE answers in its result,
// so it can be asked from another process.
void AddToolbarButtonSize(HWND window, std::vector<std::string>& lines) {
    HWND toolbar = FindWindowExW(window, nullptr, L"ToolbarWindow32", nullptr);
    DWORD_PTR size = 0;
    if (toolbar == nullptr || SendMessageTimeoutW(toolbar, TB_GETBUTTONSIZE, 0, 0, SMTO_ABORTIFHUNG,
                                                  timeoutMs, &size) == 0) {
        size = 0;
    }
    lines.push_back("toolbarButtonWidth=" + std::to_string(LOWORD(size)));
    lines.push_back("toolbarButtonHeight=" + std::to_string(HIWORD(size)));
}

// One line entry of the screen view as name=value lines.
int PrintLine(HWND window, int index) {
    const NamedField lineFields[] = {{"offset", ProbeLineOffset}, {"length", ProbeLineLength},
                                     {"x", ProbeLineX},           {"width", ProbeLineWidth},
                                     {"height", ProbeLineHeight}, {"style", ProbeLineStyle}};
    for (const NamedField& named : lineFields) {
        long long value = 0;
        if (index < 0 || index >= ProbeEntryLimit || !Probe(window, named.field + index, &value)) {
            return Fail(3, "no answer from the reader");
        }
        std::printf("%s=%lld\n", named.name, value);
    }
    return 0;
}

// Every state value as name=value lines: the probe's fields, then what the
// window itself shows to any process.
std::vector<std::string> StateLines(HWND window) {
    std::vector<std::string> lines;
    if (chooserTarget) {
        for (const NamedField& named : chooserFields) {
            long long value = 0;
            if (!Probe(window, named.field, &value)) {
                return {};
            }
            lines.push_back(std::string(named.name) + "=" + std::to_string(value));
        }
        if (!ChooserRowLines(window, lines)) {
            return {};
        }
    }
    for (const NamedField& named : probeFields) {
        if (chooserTarget) {
            break;
        }
        long long value = 0;
        if (!Probe(window, named.field, &value)) {
            return {};
        }
        lines.push_back(std::string(named.name) + "=" + std::to_string(value));
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT client{};
    GetClientRect(window, &client);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const struct {
        const char* name;
        long long value;
    } window_values[] = {
        {"windowLeft", rect.left},
        {"windowTop", rect.top},
        {"windowWidth", rect.right - rect.left},
        {"windowHeight", rect.bottom - rect.top},
        {"clientScreenX", origin.x},
        {"clientScreenY", origin.y},
        {"clientWidth", client.right},
        {"clientHeight", client.bottom},
        {"vscroll", (style & WS_VSCROLL) != 0 ? 1 : 0},
        {"leftScrollBar", (exStyle & WS_EX_LEFTSCROLLBAR) != 0 ? 1 : 0},
        {"maximized", IsZoomed(window) ? 1 : 0},
        {"minimized", IsIconic(window) ? 1 : 0},
        {"visible", IsWindowVisible(window) ? 1 : 0},
        {"enabled", IsWindowEnabled(window) ? 1 : 0},  // 0 under a modal dialog
        {"foreground", GetForegroundWindow() == window ? 1 : 0},
        {"windowDpi", WindowDpiOf(window)},
    };
    for (const auto& value : window_values) {
        lines.push_back(std::string(value.name) + "=" + std::to_string(value.value));
    }
    std::wstring face;
    long long unit = 0;
    for (int i = 0; i < ProbeEntryLimit && Probe(window, ProbeViewFace + i, &unit) && unit > 0;
         ++i) {
        face.push_back(static_cast<wchar_t>(unit));
    }
    lines.push_back("viewFace=" + Utf8(face));
    if (!chooserTarget) {
        AddToolbarButtonSize(window, lines);
    }
    return lines;
}

int PrintState(HWND window) {
    const std::vector<std::string> lines = StateLines(window);
    if (lines.empty()) {
        return Fail(3, "the reader does not answer");
    }
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

// Polls until every name=value holds; prints the state and fails otherwise.
int Expect(HWND window, const std::vector<std::string>& wanted) {
    const DWORD start = GetTickCount();
    std::vector<std::string> lines;
    for (;;) {
        lines = StateLines(window);
        bool all = !lines.empty();
        for (const std::string& want : wanted) {
            bool found = false;
            for (const std::string& line : lines) {
                found = found || line == want;
            }
            all = all && found;
        }
        if (all) {
            return 0;
        }
        if (GetTickCount() - start >= timeoutMs) {
            break;
        }
        Sleep(10);
    }
    std::fprintf(stderr, "driver: expected");
    for (const std::string& want : wanted) {
        std::fprintf(stderr, " %s", want.c_str());
    }
    std::fprintf(stderr, "\n");
    for (const std::string& line : lines) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
    return 1;
}

// The reader's window answers and has painted its article.
int WaitReady() {
    HWND window = WaitForReader();
    if (window == nullptr) {
        return Fail(3, "no reader window");
    }
    return Expect(window, {"visible=1"}) == 0 ? 0 : 3;
}

int Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs,
                            &result) == 0) {
        return Fail(3, "the reader did not finish the message in time");
    }
    return 0;
}

HANDLE OpenReaderProcess(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                       process);
}

int WaitForExit(HANDLE process) {
    if (process == nullptr) {
        return Fail(1, "cannot open the reader's process");
    }
    if (WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) {
        CloseHandle(process);
        return Fail(3, "the reader did not end");
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    std::printf("exit=%lu\n", code);
    return 0;
}

struct DialogSearch {
    DWORD process;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    wchar_t title[256] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(window, title, 256);
    if (process == search->process && IsWindowVisible(window) &&
        std::wcscmp(className, L"#32770") == 0 && std::wcscmp(title, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK PrintStatic(HWND child, LPARAM) {
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (lstrcmpiW(className, L"Static") == 0) {
        wchar_t text[512] = {};
        GetWindowTextW(child, text, 512);
        if (text[0] != 0) {
            std::string utf8(4 * std::wcslen(text) + 1, '\0');
            const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(),
                                                 static_cast<int>(utf8.size()), nullptr, nullptr);
            utf8.resize(size > 0 ? size - 1 : 0);
            std::printf("text=%s\n", utf8.c_str());
        }
    }
    return TRUE;
}

int AnswerValue(const char* answer) {
    const struct {
        const char* name;
        int id;
    } answers[] = {{"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES}, {"no", IDNO}};
    for (const auto& a : answers) {
        if (std::strcmp(a.name, answer) == 0) {
            return a.id;
        }
    }
    return 0;
}

// Waits for the reader's dialog with this title, prints its texts and
// answers it.
int AnswerDialog(HWND window, const wchar_t* title, int answer) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    DialogSearch search{process, title, nullptr};
    const DWORD start = GetTickCount();
    while (search.found == nullptr) {
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            if (GetTickCount() - start >= timeoutMs) {
                return Fail(3, "no such dialog");
            }
            Sleep(10);
        }
    }
    EnumChildWindows(search.found, PrintStatic, 0);
    PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    while (IsWindow(search.found)) {
        if (GetTickCount() - start >= timeoutMs) {
            return Fail(3, "the dialog stays open");
        }
        Sleep(10);
    }
    return 0;
}

// A control's text, asked with WM_GETTEXT (GetWindowTextW does not ask a
// control of another process).
std::wstring WindowText(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

// One list box item's text, asked across the process boundary.
std::wstring ListItem(HWND list, LRESULT index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) {
        return L"";
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

// The face that the font mapper gives a font of the reader's process.
std::wstring FontFace(HWND reader, DWORD_PTR font) {
    std::wstring face;
    DWORD_PTR unit = 0;
    for (int i = 0; i < ProbeEntryLimit; ++i) {
        if (SendMessageTimeoutW(reader, ProbeMessage(), ProbeFontFace + i,
                                static_cast<LPARAM>(font), SMTO_ABORTIFHUNG, 5000, &unit) == 0 ||
            static_cast<LRESULT>(unit) <= 0) {
            break;
        }
        face.push_back(static_cast<wchar_t>(unit));
    }
    return face;
}

// Every control of a dialog as ID.NAME=VALUE lines: its class, text, screen
// rectangle, style, font (and the face the font mapper gives it), a button's
// check state, a list box's items and selection.
BOOL CALLBACK PrintControl(HWND child, LPARAM reader) {
    const int id = GetDlgCtrlID(child);
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    RECT rect{};
    GetWindowRect(child, &rect);
    std::printf("%d.class=%s\n", id, Utf8(className).c_str());
    std::printf("%d.text=%s\n", id, Utf8(WindowText(child)).c_str());
    std::printf("%d.rect=%ld %ld %ld %ld\n", id, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
    std::printf("%d.style=0x%lX\n", id,
                static_cast<unsigned long>(GetWindowLongW(child, GWL_STYLE)));
    // Asked in the reader's process: a font handle means nothing in another.
    DWORD_PTR font = 0;
    SendMessageTimeoutW(reinterpret_cast<HWND>(reader), ProbeMessage(), ProbeWindowFont,
                        reinterpret_cast<LPARAM>(child), SMTO_ABORTIFHUNG, 5000, &font);
    std::printf("%d.font=%lld\n", id, static_cast<long long>(font));
    if (font != 0) {
        std::printf("%d.fontFace=%s\n", id,
                    Utf8(FontFace(reinterpret_cast<HWND>(reader), font)).c_str());
    }
    if (lstrcmpiW(className, L"Button") == 0) {
        std::printf("%d.checked=%ld\n", id,
                    static_cast<long>(SendMessageW(child, BM_GETCHECK, 0, 0)));
    }
    if (lstrcmpiW(className, L"ListBox") == 0) {
        const LRESULT count = SendMessageW(child, LB_GETCOUNT, 0, 0);
        const LRESULT selected = SendMessageW(child, LB_GETCURSEL, 0, 0);
        std::printf("%d.count=%ld\n", id, static_cast<long>(count));
        std::printf("%d.selected=%s\n", id,
                    selected == LB_ERR ? "" : Utf8(ListItem(child, selected)).c_str());
        for (LRESULT i = 0; i < count; ++i) {
            std::printf("%d.item=%s\n", id, Utf8(ListItem(child, i)).c_str());
        }
    }
    return TRUE;
}

HWND WaitForDialog(HWND window, const wchar_t* title) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    DialogSearch search{process, title, nullptr};
    const DWORD start = GetTickCount();
    for (;;) {
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr || GetTickCount() - start >= timeoutMs) {
            return search.found;
        }
        Sleep(10);
    }
}

int PrintDialog(HWND window, HWND dialog) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    std::printf("dialog.rect=%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
    std::printf("dialog.ownerIsReader=%d\n", GetWindow(dialog, GW_OWNER) == window ? 1 : 0);
    std::printf("dialog.readerVisible=%d\n", IsWindowVisible(window) ? 1 : 0);
    std::printf("dialog.readerEnabled=%d\n", IsWindowEnabled(window) ? 1 : 0);
    std::printf("dialog.exStyle=0x%lX\n",
                static_cast<unsigned long>(GetWindowLongW(dialog, GWL_EXSTYLE)));
    // The control with the keyboard focus, asked of the dialog's thread.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    const bool focused = GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread) &&
                         thread.hwndFocus != nullptr && IsChild(dialog, thread.hwndFocus);
    std::printf("dialog.focus=%d\n", focused ? GetDlgCtrlID(thread.hwndFocus) : 0);
    EnumChildWindows(dialog, PrintControl, reinterpret_cast<LPARAM>(window));
    return 0;
}

// Every visible dialog of the reader's process, one "dialog=TITLE" line each.
BOOL CALLBACK PrintReaderDialog(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (owner == static_cast<DWORD>(process) && IsWindowVisible(window) &&
        std::wcscmp(className, L"#32770") == 0) {
        std::printf("dialog=%s\n", Utf8(WindowText(window)).c_str());
    }
    return TRUE;
}

int PrintDialogs(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    EnumWindows(PrintReaderDialog, static_cast<LPARAM>(process));
    return 0;
}

// WM_HELP as F1 inside a dialog sends it to the owner (it carries a pointer,
// so it cannot be posted). The reader may open About and stay in it: a
// reply that does not come within a second still counts as delivered.
int SendHelp(HWND window) {
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    DWORD_PTR result = 0;
    SetLastError(0);
    if (SendMessageTimeoutW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&help), SMTO_NORMAL, 1000,
                            &result) == 0 &&
        GetLastError() != ERROR_TIMEOUT) {
        return Fail(1, "WM_HELP was not delivered");
    }
    return 0;
}

// Types UTF-16 units, each given in hexadecimal, into a control, one
// WM_CHAR each (in hexadecimal, because the command line is not Unicode).
int TypeChars(HWND control, char** units, int count) {
    if (control == nullptr) {
        return Fail(1, "no such control");
    }
    for (int i = 0; i < count; ++i) {
        const WPARAM unit = std::strtoul(units[i], nullptr, 16);
        if (Send(control, WM_CHAR, unit, 1) != 0) {
            return 3;
        }
    }
    return 0;
}

// Selects the item with exactly this text and tells the dialog, as a click
// on the item would.
int SelectListItem(HWND dialog, int id, const wchar_t* text) {
    HWND list = GetDlgItem(dialog, id);
    const LRESULT index = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text));
    if (list == nullptr || index == LB_ERR) {
        return Fail(1, "no such item");
    }
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return Send(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// What a GDI handle of the reader's process is now: its GetObjectType there
// (0 when it has been deleted).
int PrintObjectType(HWND window, const char* handle) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, ProbeMessage(), ProbeObjectType,
                            static_cast<LPARAM>(std::strtoll(handle, nullptr, 0)), SMTO_ABORTIFHUNG,
                            5000, &result) == 0) {
        return Fail(3, "the reader does not answer");
    }
    std::printf("objectType=%lld\n", static_cast<long long>(result));
    return 0;
}

// Run by the shell as the https handler: appends the address it was given,
// exactly as it arrived, to a file.
int LogAddress(const char* file) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr || count < 1) {
        return Fail(1, "no address");
    }
    FILE* out = std::fopen(file, "ab");
    if (out == nullptr) {
        return Fail(1, "cannot open %s", file);
    }
    std::fprintf(out, "%s\n", Utf8(args[count - 1]).c_str());
    std::fclose(out);
    LocalFree(args);
    return 0;
}

// The reader's search dialog: its dialog whose item 1013 is the search box.
HWND FindSearchBoxDialog(HWND reader) {
    DWORD process = 0;
    GetWindowThreadProcessId(reader, &process);
    return VisibleDialogWithItem(process, 1013);
}

BOOL CALLBACK FindBitmapStatic(HWND child, LPARAM param) {
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (lstrcmpiW(className, L"Static") == 0 &&
        (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
        *reinterpret_cast<HWND*>(param) = child;
        return FALSE;
    }
    return TRUE;
}

// Waits for the search dialog; prints the box's text (UTF-8), its
// selection, and the keyboard picture's place on the screen.
int PrintSearchBox(HWND reader) {
    const DWORD start = GetTickCount();
    HWND dialog = nullptr;
    while ((dialog = FindSearchBoxDialog(reader)) == nullptr) {
        if (GetTickCount() - start >= timeoutMs) {
            return Fail(3, "no search dialog");
        }
        Sleep(10);
    }
    HWND box = GetDlgItem(dialog, 1013);
    const std::string utf8 = Utf8(WindowText(box));
    DWORD_PTR selection = 0;
    SendMessageTimeoutW(box, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &selection);
    std::printf("text=%s\nselStart=%u\nselEnd=%u\n", utf8.c_str(),
                static_cast<unsigned>(LOWORD(selection)), static_cast<unsigned>(HIWORD(selection)));
    HWND picture = nullptr;
    EnumChildWindows(dialog, FindBitmapStatic, reinterpret_cast<LPARAM>(&picture));
    RECT area{};
    if (picture != nullptr && GetWindowRect(picture, &area)) {
        std::printf("pictureX=%ld\npictureY=%ld\npictureWidth=%ld\npictureHeight=%ld\n", area.left,
                    area.top, area.right - area.left, area.bottom - area.top);
    }
    return 0;
}

// Waits until no search dialog is open.
int WaitSearchBoxClosed(HWND reader) {
    const DWORD start = GetTickCount();
    while (FindSearchBoxDialog(reader) != nullptr) {
        if (GetTickCount() - start >= timeoutMs) {
            return Fail(3, "the search dialog stays open");
        }
        Sleep(10);
    }
    return 0;
}

// The reader's "Search Results" window (Find All), and its list.
struct ResultsFind {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindResultsWindow(HWND window, LPARAM param) {
    auto* find = reinterpret_cast<ResultsFind*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (process == find->process && IsWindowVisible(window) &&
        std::wcscmp(title, L"Search Results") == 0) {
        find->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindResults(HWND reader) {
    ResultsFind find{0, nullptr};
    GetWindowThreadProcessId(reader, &find.process);
    EnumWindows(FindResultsWindow, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND WaitForResults(HWND reader) {
    const DWORD start = GetTickCount();
    HWND results = nullptr;
    while ((results = FindResults(reader)) == nullptr && GetTickCount() - start < timeoutMs) {
        Sleep(10);
    }
    return results;
}

HWND ChildOfClass(HWND parent, const wchar_t* wanted) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[64] = {};
        GetClassNameW(child, className, 64);
        if (lstrcmpiW(className, wanted) == 0) {
            return child;
        }
    }
    return nullptr;
}

// A list view cell of another process: the item record and the text
// buffer live in that process for the call.
std::wstring RemoteListCell(HWND list, int row, int column) {
    DWORD process = 0;
    GetWindowThreadProcessId(list, &process);
    HANDLE handle =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (handle == nullptr) {
        return L"";
    }
    constexpr int Capacity = 512;
    const SIZE_T size = sizeof(LVITEMW) + Capacity * sizeof(wchar_t);
    auto* remote = static_cast<std::uint8_t*>(
        VirtualAllocEx(handle, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    std::wstring text;
    if (remote != nullptr) {
        LVITEMW item{};
        item.iSubItem = column;
        item.cchTextMax = Capacity;
        item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
        WriteProcessMemory(handle, remote, &item, sizeof item, nullptr);
        const LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                            reinterpret_cast<LPARAM>(remote));
        std::wstring buffer(Capacity, L'\0');
        ReadProcessMemory(handle, remote + sizeof(LVITEMW), buffer.data(),
                          Capacity * sizeof(wchar_t), nullptr);
        buffer.resize(static_cast<std::size_t>(
            std::max<LRESULT>(0, std::min<LRESULT>(length, Capacity - 1))));
        text = buffer;
        VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    }
    CloseHandle(handle);
    return text;
}

// A list view row's rectangle (column -1) or one cell's label rectangle on
// the screen, asked in the list's process; left below right also in a
// list laid out right to left.
RECT RemoteRowRect(HWND list, int row, int column = -1) {
    DWORD process = 0;
    GetWindowThreadProcessId(list, &process);
    HANDLE handle =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    RECT rect{};
    if (handle == nullptr) {
        return rect;
    }
    void* remote =
        VirtualAllocEx(handle, nullptr, sizeof rect, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote != nullptr) {
        rect.left = column < 0 ? LVIR_BOUNDS : LVIR_LABEL;
        rect.top = std::max(column, 0);
        WriteProcessMemory(handle, remote, &rect, sizeof rect, nullptr);
        const UINT message = column < 0 ? LVM_GETITEMRECT : LVM_GETSUBITEMRECT;
        if (SendMessageW(list, message, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(remote)) != 0) {
            ReadProcessMemory(handle, remote, &rect, sizeof rect, nullptr);
            MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
            if (rect.left > rect.right) {
                std::swap(rect.left, rect.right);
            }
        } else {
            rect = RECT{};
        }
        VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    }
    CloseHandle(handle);
    return rect;
}

// The results window: its list's row count (LVM_GETITEMCOUNT), selected
// and focused rows, the status text, whether the list is laid out right to
// left, and with a row number that row's two cells, its place on the screen
// and its two cells' places.
int PrintResults(HWND reader, int row) {
    HWND results = WaitForResults(reader);
    if (results == nullptr) {
        return Fail(3, "no results window");
    }
    HWND list = ChildOfClass(results, WC_LISTVIEWW);
    HWND status = ChildOfClass(results, STATUSCLASSNAMEW);
    if (list == nullptr || status == nullptr) {
        return Fail(1, "the results window has no list or no status bar");
    }
    const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    const LRESULT selected =
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    const LRESULT focused =
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    std::printf("count=%ld\nselected=%ld\nfocused=%ld\n", static_cast<long>(count),
                static_cast<long>(selected), static_cast<long>(focused));
    std::printf("status=%s\n", Utf8(WindowText(status)).c_str());
    std::printf("ownerIsReader=%d\n", GetWindow(results, GW_OWNER) == reader ? 1 : 0);
    std::printf("ownerData=%d\n", (GetWindowLongW(list, GWL_STYLE) & LVS_OWNERDATA) != 0 ? 1 : 0);
    std::printf("foreground=%d\n", GetForegroundWindow() == results ? 1 : 0);
    std::printf("listRightToLeft=%d\n",
                (GetWindowLongW(list, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0 ? 1 : 0);
    const auto background = static_cast<COLORREF>(SendMessageW(list, LVM_GETBKCOLOR, 0, 0));
    const auto textColour = static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0));
    RECT listRect{};
    GetWindowRect(list, &listRect);
    std::printf("listBackground=%06lX\nlistText=%06lX\n", background, textColour);
    std::printf("listX=%ld\nlistY=%ld\nlistWidth=%ld\nlistHeight=%ld\n", listRect.left,
                listRect.top, listRect.right - listRect.left, listRect.bottom - listRect.top);
    if (row >= 0) {
        std::printf("title=%s\n", Utf8(RemoteListCell(list, row, 0)).c_str());
        std::printf("text=%s\n", Utf8(RemoteListCell(list, row, 1)).c_str());
        const RECT rect = RemoteRowRect(list, row);
        std::printf("rowX=%ld\nrowY=%ld\nrowWidth=%ld\nrowHeight=%ld\n", rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top);
        const RECT title = RemoteRowRect(list, row, 0);
        const RECT text = RemoteRowRect(list, row, 1);
        std::printf("titleX=%ld\ntitleWidth=%ld\ntextX=%ld\ntextWidth=%ld\n", title.left,
                    title.right - title.left, text.left, text.right - text.left);
    }
    return 0;
}

// The "Highlights and Notes" window: its row count and, given a row, that
// row's five cells as the list hands them out.
HWND WaitForHighlights() {
    const DWORD start = GetTickCount();
    HWND window = nullptr;
    while ((window = FindWindowW(L"Belvane.Highlights", nullptr)) == nullptr &&
           GetTickCount() - start < timeoutMs) {
        Sleep(10);
    }
    return window;
}

int PrintHighlights(int row) {
    HWND window = WaitForHighlights();
    HWND list = window != nullptr ? ChildOfClass(window, WC_LISTVIEWW) : nullptr;
    if (list == nullptr) {
        return Fail(3, "no highlights window");
    }
    std::printf("count=%ld\n", static_cast<long>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)));
    std::printf("visible=%d\n", IsWindowVisible(window) ? 1 : 0);
    if (row >= 0) {
        for (int column = 0; column < 5; ++column) {
            std::printf("cell%d=%s\n", column, Utf8(RemoteListCell(list, row, column)).c_str());
        }
    }
    return 0;
}

// A status bar part's text of another process (SB_GETTEXTW writes into a
// buffer in that process).
std::wstring RemoteStatusPart(HWND status, int part) {
    const LRESULT length = SendMessageW(status, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0);
    const std::size_t units = static_cast<std::size_t>(LOWORD(length)) + 1;
    DWORD process = 0;
    GetWindowThreadProcessId(status, &process);
    HANDLE handle =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (handle == nullptr) {
        return L"";
    }
    std::wstring text;
    void* remote = VirtualAllocEx(handle, nullptr, units * sizeof(wchar_t),
                                  MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote != nullptr) {
        SendMessageW(status, SB_GETTEXTW, static_cast<WPARAM>(part),
                     reinterpret_cast<LPARAM>(remote));
        std::wstring buffer(units, L'\0');
        ReadProcessMemory(handle, remote, buffer.data(), units * sizeof(wchar_t), nullptr);
        buffer.resize(units - 1);
        text = buffer;
        VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    }
    CloseHandle(handle);
    return text;
}

// The main window's status bar: shown or not, its place on the screen and
// each part's text.
int PrintStatusBar(HWND reader) {
    HWND status = ChildOfClass(reader, STATUSCLASSNAMEW);
    const bool shown = status != nullptr && IsWindowVisible(status);
    std::printf("statusShown=%d\n", shown ? 1 : 0);
    if (!shown) {
        return 0;
    }
    RECT rect{};
    GetWindowRect(status, &rect);
    std::printf("statusX=%ld\nstatusY=%ld\nstatusWidth=%ld\nstatusHeight=%ld\n", rect.left,
                rect.top, rect.right - rect.left, rect.bottom - rect.top);
    const int parts = static_cast<int>(SendMessageW(status, SB_GETPARTS, 0, 0));
    std::printf("statusParts=%d\n", parts);
    for (int part = 0; part < parts; ++part) {
        std::printf("statusPart%d=%s\n", part, Utf8(RemoteStatusPart(status, part)).c_str());
    }
    return 0;
}

// The search walk's progress panel (class BelvaneWalkProgress) of the
// reader's process: a child of its search dialog or a window of its own.
struct PanelFind {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindPanelIn(HWND window, LPARAM param) {
    auto* find = reinterpret_cast<PanelFind*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != find->process) {
        return TRUE;
    }
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (std::wcscmp(className, L"BelvaneWalkProgress") == 0) {
        find->found = window;
        return FALSE;
    }
    HWND child = FindWindowExW(window, nullptr, L"BelvaneWalkProgress", nullptr);
    if (child != nullptr) {
        find->found = child;
        return FALSE;
    }
    return TRUE;
}

HWND FindProgressPanel(HWND reader) {
    PanelFind find{0, nullptr};
    GetWindowThreadProcessId(reader, &find.process);
    EnumWindows(FindPanelIn, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// True when a visible dialog of the reader's process shows `text`.
struct MessageFind {
    DWORD process;
    const wchar_t* text;
    bool found;
};

BOOL CALLBACK FindStaticText(HWND child, LPARAM param) {
    auto* find = reinterpret_cast<MessageFind*>(param);
    wchar_t className[64] = {};
    wchar_t text[256] = {};
    GetClassNameW(child, className, 64);
    GetWindowTextW(child, text, 256);
    if (lstrcmpiW(className, L"Static") == 0 && std::wcscmp(text, find->text) == 0) {
        find->found = true;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindMessageDialog(HWND window, LPARAM param) {
    auto* find = reinterpret_cast<MessageFind*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (process == find->process && IsWindowVisible(window) &&
        std::wcscmp(className, L"#32770") == 0) {
        EnumChildWindows(window, FindStaticText, param);
    }
    return find->found ? FALSE : TRUE;
}

bool ShowsMessage(HWND reader, const wchar_t* text) {
    MessageFind find{0, text, false};
    GetWindowThreadProcessId(reader, &find.process);
    EnumWindows(FindMessageDialog, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

double MillisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// Posts command `command` (a search) and asks the window with WM_NULL, one
// call after another on a thread of its own, until a message box shows
// `text` (or, for "article=N", the reader shows article N): how often it
// answered, its longest wait, and how long until then.
struct Pinger {
    HWND reader;
    volatile LONG stop;
    int pings;
    double longest;
    double longestAt;
    LARGE_INTEGER start;
    bool failed;
};

DWORD WINAPI PingLoop(void* param) {
    auto* pinger = static_cast<Pinger*>(param);
    while (InterlockedCompareExchange(&pinger->stop, 0, 0) == 0) {
        LARGE_INTEGER asked{};
        QueryPerformanceCounter(&asked);
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(pinger->reader, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) ==
            0) {
            pinger->failed = true;
            return 0;
        }
        const double wait = MillisecondsSince(asked);
        if (wait > pinger->longest) {
            pinger->longest = wait;
            pinger->longestAt = MillisecondsSince(pinger->start) - wait;
        }
        ++pinger->pings;
    }
    return 0;
}

int PingDuringCommand(HWND reader, int command, const wchar_t* text) {
    Pinger pinger{reader, 0, 0, 0, 0, {}, false};
    QueryPerformanceCounter(&pinger.start);
    PostMessageW(reader, WM_COMMAND, static_cast<WPARAM>(command), 0);
    HANDLE thread = CreateThread(nullptr, 0, PingLoop, &pinger, 0, nullptr);
    bool panelSeen = false;
    bool shown = false;
    // "article=N": until the reader shows article N (a hit, no message box).
    const bool untilArticle = std::wcsncmp(text, L"article=", 8) == 0;
    const long long article = untilArticle ? std::wcstoll(text + 8, nullptr, 10) : 0;
    const auto done = [&] {
        long long current = 0;
        return untilArticle ? Probe(reader, ProbeCurrentArticle, &current) && current == article
                            : ShowsMessage(reader, text);
    };
    while (!(shown = done()) && MillisecondsSince(pinger.start) < timeoutMs) {
        panelSeen = panelSeen || FindProgressPanel(reader) != nullptr;
        Sleep(5);
    }
    const double until = MillisecondsSince(pinger.start);
    InterlockedExchange(&pinger.stop, 1);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    if (!shown || pinger.failed) {
        return Fail(3, shown ? "the reader did not answer WM_NULL" : "the search did not end");
    }
    std::printf(
        "pings=%d\nlongestWaitMs=%.1f\nlongestAskedAtMs=%.1f\nuntilEndMs=%.1f\n"
        "progressShown=%d\n",
        pinger.pings, pinger.longest, pinger.longestAt, until, panelSeen ? 1 : 0);
    return 0;
}

// Waits for the walk's progress panel, prints how far the bar is, then
// ends the walk with Esc (posted to the reader's focused window) or a click
// on "Stop".
int StopWalk(HWND reader, bool withEscape) {
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    // The panel, once it has made its controls (it is seen from outside
    // before its WM_CREATE has run).
    HWND panel = nullptr;
    HWND stop = nullptr;
    while ((panel = FindProgressPanel(reader)) == nullptr ||
           (stop = FindWindowExW(panel, nullptr, L"Button", nullptr)) == nullptr) {
        if (MillisecondsSince(start) >= timeoutMs) {
            return Fail(3, "no progress panel");
        }
        Sleep(2);
    }
    HWND bar = FindWindowExW(panel, nullptr, PROGRESS_CLASSW, nullptr);
    const LRESULT position = SendMessageW(bar, PBM_GETPOS, 0, 0);
    const LRESULT range = SendMessageW(bar, PBM_GETRANGE, FALSE, 0);
    std::printf("progress=%ld/%ld\n", static_cast<long>(position), static_cast<long>(range));
    if (withEscape) {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(reader, nullptr), &thread);
        HWND target = thread.hwndFocus != nullptr ? thread.hwndFocus : GetParent(panel);
        PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    } else {
        wchar_t label[32] = {};
        GetWindowTextW(stop, label, 32);
        std::printf("button=%s\n", Utf8(label).c_str());
        PostMessageW(stop, BM_CLICK, 0, 0);
    }
    while (IsWindow(panel)) {
        if (MillisecondsSince(start) >= timeoutMs) {
            return Fail(3, "the walk did not stop");
        }
        Sleep(2);
    }
    std::printf("stoppedAfterMs=%.1f\n", MillisecondsSince(start));
    return 0;
}

// Posts command `command` (a search) twice, the second during its walk,
// then closes the reader during the walk and waits for it to end.
int CloseDuringWalk(HWND reader, int command) {
    HANDLE process = OpenReaderProcess(reader);
    PostMessageW(reader, WM_COMMAND, static_cast<WPARAM>(command), 0);
    const DWORD start = GetTickCount();
    while (FindProgressPanel(reader) == nullptr) {
        if (GetTickCount() - start >= timeoutMs) {
            CloseHandle(process);
            return Fail(3, "no progress panel");
        }
        Sleep(2);
    }
    PostMessageW(reader, WM_COMMAND, static_cast<WPARAM>(command), 0);
    PostMessageW(reader, WM_CLOSE, 0, 0);
    return WaitForExit(process);
}

// The system caret of the reader's thread as GetGUIThreadInfo reports it
// from outside, as magnifiers read it: whether the reader's window owns it
// and its rectangle in that window's client coordinates.
int PrintCaret(HWND reader) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(reader, nullptr), &info)) {
        return Fail(1, "GetGUIThreadInfo failed");
    }
    std::printf("caretOwned=%d\ncaretLeft=%ld\ncaretTop=%ld\ncaretWidth=%ld\ncaretHeight=%ld\n",
                info.hwndCaret == reader ? 1 : 0, info.rcCaret.left, info.rcCaret.top,
                info.rcCaret.right - info.rcCaret.left, info.rcCaret.bottom - info.rcCaret.top);
    return 0;
}

int WaitResultsClosed(HWND reader) {
    const DWORD start = GetTickCount();
    while (FindResults(reader) != nullptr) {
        if (GetTickCount() - start >= timeoutMs) {
            return Fail(3, "the results window stays open");
        }
        Sleep(10);
    }
    return 0;
}

// Windows' end of a session: ask, announce the end, then end the process
// as Windows does after WM_ENDSESSION returns.
int EndSession(HWND window) {
    HANDLE process = OpenReaderProcess(window);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                        timeoutMs, &result);
    if (Send(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF) != 0) {
        return 3;
    }
    if (process != nullptr) {
        TerminateProcess(process, 0x4C4F4746);
        WaitForSingleObject(process, timeoutMs);
        CloseHandle(process);
    }
    std::printf("session ended\n");
    return 0;
}

// Starts `exe`, waits until its window has painted (rowsDrawn > 0) and
// prints the milliseconds from the start; repeated `runs` times, each run
// closing the window before the next.
int TimeFirstPaint(const wchar_t* exe, int runs) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    for (int run = 0; run < runs; ++run) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        std::wstring command = L"\"" + std::wstring(exe) + L"\"";
        LARGE_INTEGER begin{};
        QueryPerformanceCounter(&begin);
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info)) {
            return Fail(1, "cannot start the program");
        }
        LARGE_INTEGER end{};
        for (;;) {
            HWND window = FindReader();
            long long rows = 0;
            if (window != nullptr && Probe(window, ProbeRowsDrawn, &rows) && rows > 0) {
                QueryPerformanceCounter(&end);
                PostMessageW(window, WM_CLOSE, 0, 0);
                break;
            }
            if (WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) {
                return Fail(1, "the program ended before painting");
            }
            Sleep(0);
        }
        WaitForSingleObject(info.hProcess, timeoutMs);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        const double ms = 1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) /
                          static_cast<double>(frequency.QuadPart);
        std::printf("%.1f\n", ms);
        std::fflush(stdout);
    }
    return 0;
}

std::wstring Widen(const char* text) {
    std::wstring wide(std::strlen(text) + 1, L'\0');
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(size > 0 ? size - 1 : 0);
    return wide;
}

// Waits until the chooser is gone.
int WaitClosed() {
    const DWORD start = GetTickCount();
    while (FindReader() != nullptr) {
        if (GetTickCount() - start >= timeoutMs) {
            return Fail(3, "the chooser stays open");
        }
        Sleep(10);
    }
    return 0;
}

// Windows' move to a monitor of another DPI: WM_DPICHANGED with the new DPI
// and a suggested window rectangle, which the message carries by address, so
// the rectangle is written into the reader's own memory first.
int SendDpiChanged(HWND window, int dpi, const RECT& suggested) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, id);
    if (process == nullptr) {
        return Fail(1, "cannot open the reader's process");
    }
    void* remote = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    int result = 1;
    if (remote != nullptr &&
        WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr)) {
        result =
            Send(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote));
    } else {
        Fail(1, "cannot write the rectangle into the reader");
    }
    if (remote != nullptr) {
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return result;
}

// WM_SETTINGCHANGE as Windows sends it when a setting changes, with its
// section name (e.g. "ImmersiveColorSet"); the string is carried across.
int SendSettingChange(HWND window, const char* section) {
    const std::wstring text = Widen(section);
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(text.c_str()),
                            SMTO_NORMAL, 5000, &result) == 0) {
        return Fail(1, "WM_SETTINGCHANGE was not delivered");
    }
    return 0;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: belvane_driver [--class NAME | --chooser] [--timeout MS] ACTION ...\n"
        "  wait-ready | state | expect NAME=VALUE... | command ID | post-command ID\n"
        "  key VK | click X Y | wheel NOTCHES | vscroll CODE [POS] | line INDEX\n"
        "  move X Y W H | activate | maximize | minimize | restore\n"
        "  close | wait-exit | end-session\n"
        "  dialog TITLE ok|cancel|yes|no | time-first-paint EXE RUNS\n"
        "  highlights [ROW] | highlights-click ID\n"
        "  dialog-show TITLE | dialog-select TITLE ID TEXT | dialog-click TITLE ID\n"
        "  dialog-post TITLE ID | dialog-post-click TITLE ID\n"
        "  object-type HANDLE | log-address FILE ADDRESS\n"
        "  help | dialogs | dialog-chars TITLE ID HEX... | setting-change SECTION\n"
        "  every-face-every-key sample|search|search-unmapped HEX...\n"
        "  search-box | search-box-closed | dpi-changed DPI X Y W H | dpi-changed-null DPI\n"
        "  results [ROW] | results-closed | status-bar | caret\n"
        "  time-command CMD | ping-during-command CMD TEXT | stop-walk esc|stop | "
        "close-during-walk CMD\n"
        "  --chooser: state, expect, key, click, vscroll, move, close go to the open\n"
        "  chooser; --chooser wait-closed\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    int at = 1;
    static std::wstring classArg;
    while (at + 1 < argc && argv[at][0] == '-' && argv[at][1] == '-') {
        if (std::strcmp(argv[at], "--class") == 0) {
            classArg = Widen(argv[at + 1]);
            windowClass = classArg.c_str();
            windowTitle = nullptr;
        } else if (std::strcmp(argv[at], "--chooser") == 0) {
            chooserTarget = true;
            --at;
        } else if (std::strcmp(argv[at], "--timeout") == 0) {
            timeoutMs = static_cast<DWORD>(std::strtoul(argv[at + 1], nullptr, 10));
        } else {
            return Usage();
        }
        at += 2;
    }
    if (at >= argc) {
        return Usage();
    }
    const std::string action = argv[at];
    const int extra = argc - at - 1;
    char** args = argv + at + 1;
    if (action == "wait-ready") {
        return WaitReady();
    }
    if (action == "log-address" && extra == 2) {
        return LogAddress(args[0]);
    }
    if (action == "time-first-paint" && extra == 2) {
        return TimeFirstPaint(Widen(args[0]).c_str(), std::atoi(args[1]));
    }
    if (action == "wait-closed" && chooserTarget) {
        return WaitClosed();
    }
    HWND window = WaitForReader();
    if (window == nullptr) {
        return Fail(3, "no reader window");
    }
    if (action == "state") {
        return PrintState(window);
    }
    if (action == "expect" && extra >= 1) {
        return Expect(window, std::vector<std::string>(args, args + extra));
    }
    if (action == "command" && extra == 1) {
        return Send(window, WM_COMMAND, static_cast<WPARAM>(std::atoi(args[0])), 0);
    }
    if (action == "time-command" && extra == 1) {
        LARGE_INTEGER start{};
        QueryPerformanceCounter(&start);
        const int sent = Send(window, WM_COMMAND, static_cast<WPARAM>(std::atoi(args[0])), 0);
        std::printf("commandMs=%.1f\n", MillisecondsSince(start));
        return sent;
    }
    if (action == "post-command" && extra == 1) {
        return PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(std::atoi(args[0])), 0) ? 0 : 1;
    }
    if (action == "key" && extra == 1) {
        return Send(window, WM_KEYDOWN, static_cast<WPARAM>(std::strtol(args[0], nullptr, 0)), 1);
    }
    if (action == "click" && extra == 2) {
        const LPARAM at_point = MAKELPARAM(std::atoi(args[0]), std::atoi(args[1]));
        const int sent = Send(window, WM_LBUTTONDOWN, MK_LBUTTON, at_point);
        return sent != 0 ? sent : Send(window, WM_LBUTTONUP, 0, at_point);
    }
    if (action == "line" && extra == 1) {
        return PrintLine(window, std::atoi(args[0]));
    }
    if (action == "appcommand" && extra == 1) {
        const auto command = static_cast<WORD>(std::atoi(args[0]));
        return Send(window, WM_APPCOMMAND, reinterpret_cast<WPARAM>(window),
                    MAKELPARAM(0, command));
    }
    if (action == "wheel" && extra == 1) {
        const int notches = std::atoi(args[0]);
        const short step = notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
        for (int i = 0; i < std::abs(notches); ++i) {
            const int sent = Send(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(step)), 0);
            if (sent != 0) {
                return sent;
            }
        }
        return 0;
    }
    if (action == "vscroll" && extra >= 1) {
        const int position = extra >= 2 ? std::atoi(args[1]) : 0;
        return Send(window, WM_VSCROLL, MAKEWPARAM(std::atoi(args[0]), static_cast<WORD>(position)),
                    0);
    }
    if (action == "maximize" || action == "minimize" || action == "restore") {
        const WPARAM command = action == "maximize"   ? SC_MAXIMIZE
                               : action == "minimize" ? SC_MINIMIZE
                                                      : SC_RESTORE;
        return Send(window, WM_SYSCOMMAND, command, 0);
    }
    if (action == "move" && extra == 4) {
        const int x = std::atoi(args[0]), y = std::atoi(args[1]);
        const int w = std::atoi(args[2]), h = std::atoi(args[3]);
        if (!MoveWindow(window, x, y, w, h, TRUE)) {
            return Fail(1, "cannot move the window");
        }
        return Expect(window,
                      {"windowLeft=" + std::to_string(x), "windowTop=" + std::to_string(y),
                       "windowWidth=" + std::to_string(w), "windowHeight=" + std::to_string(h)});
    }
    if (action == "activate") {
        SetForegroundWindow(window);
        return Expect(window, {"foreground=1"});
    }
    if (action == "close" && chooserTarget) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return WaitClosed();
    }
    if (action == "close") {
        HANDLE process = OpenReaderProcess(window);
        PostMessageW(window, WM_CLOSE, 0, 0);
        return WaitForExit(process);
    }
    if (action == "wait-exit") {
        return WaitForExit(OpenReaderProcess(window));
    }
    if (action == "end-session") {
        return EndSession(window);
    }
    if (action == "help") {
        return SendHelp(window);
    }
    if (action == "setting-change" && extra == 1) {
        return SendSettingChange(window, args[0]);
    }
    if (action == "every-face-every-key" && extra >= 2) {
        std::vector<WPARAM> units;
        for (int i = 1; i < extra; ++i) {
            units.push_back(std::strtoul(args[i], nullptr, 16));
        }
        return EveryFaceEveryKey(window, args[0], units, timeoutMs);
    }
    if (action == "dialogs") {
        return PrintDialogs(window);
    }
    if (action == "search-box") {
        return PrintSearchBox(window);
    }
    if (action == "search-box-closed") {
        return WaitSearchBoxClosed(window);
    }
    if (action == "results" && extra <= 1) {
        return PrintResults(window, extra == 1 ? std::atoi(args[0]) : -1);
    }
    if (action == "caret") {
        return PrintCaret(window);
    }
    if (action == "highlights-click" && extra == 1) {
        HWND highlights = WaitForHighlights();
        HWND button = highlights != nullptr ? GetDlgItem(highlights, std::atoi(args[0])) : nullptr;
        return button != nullptr ? Send(button, BM_CLICK, 0, 0) : Fail(3, "no such button");
    }
    if (action == "highlights" && extra <= 1) {
        return PrintHighlights(extra == 1 ? std::atoi(args[0]) : -1);
    }
    if (action == "status-bar") {
        return PrintStatusBar(window);
    }
    if (action == "results-closed") {
        return WaitResultsClosed(window);
    }
    if (action == "dpi-changed-null" && extra == 1) {
        // A message without its rectangle: the reader must ignore it.
        return Send(window, WM_DPICHANGED, MAKEWPARAM(std::atoi(args[0]), std::atoi(args[0])), 0);
    }
    if (action == "ping-during-command" && extra == 2) {
        return PingDuringCommand(window, std::atoi(args[0]), Widen(args[1]).c_str());
    }
    if (action == "stop-walk" && extra == 1) {
        return StopWalk(window, std::strcmp(args[0], "esc") == 0);
    }
    if (action == "close-during-walk" && extra == 1) {
        return CloseDuringWalk(window, std::atoi(args[0]));
    }
    if (action == "dpi-changed" && extra == 5) {
        const int x = std::atoi(args[1]), y = std::atoi(args[2]);
        return SendDpiChanged(window, std::atoi(args[0]),
                              RECT{x, y, x + std::atoi(args[3]), y + std::atoi(args[4])});
    }
    if (action == "dialog" && extra == 2 && AnswerValue(args[1]) != 0) {
        return AnswerDialog(window, Widen(args[0]).c_str(), AnswerValue(args[1]));
    }
    if (action.rfind("dialog-", 0) == 0 && extra >= 1) {
        HWND dialog = WaitForDialog(window, Widen(args[0]).c_str());
        if (dialog == nullptr) {
            return Fail(3, "no such dialog");
        }
        if (action == "dialog-show") {
            return PrintDialog(window, dialog);
        }
        if (action == "dialog-select" && extra == 3) {
            return SelectListItem(dialog, std::atoi(args[1]), Widen(args[2]).c_str());
        }
        if (action == "dialog-chars" && extra >= 3) {
            return TypeChars(GetDlgItem(dialog, std::atoi(args[1])), args + 2, extra - 2);
        }
        if (action == "dialog-click" && extra == 2) {
            return Send(GetDlgItem(dialog, std::atoi(args[1])), BM_CLICK, 0, 0);
        }
        // A button that may open a message box of its own: posted, not waited for.
        if (action == "dialog-post" && extra == 2) {
            return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(std::atoi(args[1]), BN_CLICKED), 0)
                       ? 0
                       : Fail(3, "cannot post to the dialog");
        }
        // The button's command posted: the driver does not wait for what it starts.
        if (action == "dialog-post-click" && extra == 2) {
            const int id = std::atoi(args[1]);
            return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)))
                       ? 0
                       : 1;
        }
    }
    if (action == "object-type" && extra == 1) {
        return PrintObjectType(window, args[0]);
    }
    return Usage();
}

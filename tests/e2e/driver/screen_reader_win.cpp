// Asks the running reader what a screen reader is told, the way one asks:
// AccessibleObjectFromWindow on a window's client, then the IAccessible
// calls, from another process. Prints UTF-8 "key=value" lines.
//   belvane_screen_reader main        the main window's document
//   belvane_screen_reader chooser     the open chooser's outline
//   belvane_screen_reader keyboard    the open search dialog's keyboard
//   belvane_screen_reader press N     the default action of key child N
//   belvane_screen_reader events main|chooser
//                                     prints "ready", then counts the
//                                     window's value, name, focus and reorder
//                                     events until the first value change
//                                     (main) or focus event (chooser)
//   belvane_screen_reader events caret
//                                     the same, counting the caret's
//                                     location changes too, until the first
//                                     of them
#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The reader's window class and title: the sample book's, or another
// book's class given with --class (its window then found by class alone).
std::wstring readerClass = L"Quorvale\\Belvane - 1-10";
std::wstring readerTitle = L"Belvane - 1-10";

std::string Utf8(const wchar_t* text, int length) {
    if (text == nullptr || length <= 0) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string Take(BSTR text) {
    const std::string utf8 = Utf8(text, text != nullptr ? static_cast<int>(SysStringLen(text)) : 0);
    SysFreeString(text);
    return utf8;
}

VARIANT Child(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

HWND WaitForWindow(const wchar_t* className, const wchar_t* title) {
    for (int i = 0; i < 2000; ++i) {
        HWND window = FindWindowW(className, title);
        if (window != nullptr && IsWindowVisible(window)) {
            return window;
        }
        Sleep(10);
    }
    return nullptr;
}

// The SS_BITMAP static of a dialog: the keyboard picture.
HWND FindPicture(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[8] = {};
        GetClassNameW(child, className, 8);
        if (lstrcmpiW(className, L"Static") == 0 &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
            return child;
        }
    }
    return nullptr;
}

IAccessible* ClientObject(HWND window) {
    IAccessible* object = nullptr;
    const HRESULT result =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object));
    if (FAILED(result) || object == nullptr) {
        std::fprintf(stderr, "screen reader: AccessibleObjectFromWindow failed (0x%08lx)\n",
                     static_cast<unsigned long>(result));
        return nullptr;
    }
    return object;
}

// The value printed line by line: "valueLines=K" and "value1=" ... ".
void PrintValue(const std::string& value) {
    std::string lines;
    int count = 0;
    std::size_t start = 0;
    while (start < value.size()) {
        std::size_t end = value.find("\r\n", start);
        if (end == std::string::npos) {
            end = value.size();
        }
        ++count;
        lines += "value" + std::to_string(count) + "=" + value.substr(start, end - start) + "\n";
        start = end + 2;
    }
    std::printf("valueLines=%d\n%s", count, lines.c_str());
}

void PrintItem(IAccessible* object, const char* prefix, LONG id) {
    const VARIANT child = Child(id);
    BSTR text = nullptr;
    object->get_accName(child, &text);
    std::printf("%sname=%s\n", prefix, Take(text).c_str());
    VARIANT number;
    VariantInit(&number);
    if (SUCCEEDED(object->get_accRole(child, &number)) && number.vt == VT_I4) {
        std::printf("%srole=%ld\n", prefix, number.lVal);
    }
    VariantInit(&number);
    if (SUCCEEDED(object->get_accState(child, &number)) && number.vt == VT_I4) {
        std::printf("%sstate=%ld\n", prefix, number.lVal);
    }
    text = nullptr;
    if (id != CHILDID_SELF) {
        object->get_accValue(child, &text);
        std::printf("%svalue=%s\n", prefix, Take(text).c_str());
    } else {
        object->get_accValue(child, &text);
        PrintValue(Take(text));
    }
    text = nullptr;
    if (object->get_accDefaultAction(child, &text) == S_OK) {
        std::printf("%saction=%s\n", prefix, Take(text).c_str());
    }
    LONG left = 0, top = 0, width = 0, height = 0;
    if (SUCCEEDED(object->accLocation(&left, &top, &width, &height, child))) {
        std::printf("%splace=%ld %ld %ld %ld\n", prefix, left, top, width, height);
    }
}

int PrintObject(HWND window) {
    if (window == nullptr) {
        std::fprintf(stderr, "screen reader: no window\n");
        return 2;
    }
    IAccessible* object = ClientObject(window);
    if (object == nullptr) {
        return 3;
    }
    PrintItem(object, "", CHILDID_SELF);
    LONG count = 0;
    object->get_accChildCount(&count);
    std::printf("children=%ld\n", count);
    for (LONG i = 1; i <= count; ++i) {
        PrintItem(object, ("child" + std::to_string(i) + ".").c_str(), i);
    }
    VARIANT focus;
    VariantInit(&focus);
    if (object->get_accFocus(&focus) == S_OK && focus.vt == VT_I4) {
        std::printf("focus=%ld\n", focus.lVal);
    }
    object->Release();
    return 0;
}

int PressKey(HWND dialog, LONG child) {
    HWND picture = dialog != nullptr ? FindPicture(dialog) : nullptr;
    IAccessible* object = picture != nullptr ? ClientObject(picture) : nullptr;
    if (object == nullptr) {
        std::fprintf(stderr, "screen reader: no keyboard (dialog %p, picture %p)\n",
                     static_cast<void*>(dialog), static_cast<void*>(picture));
        return 3;
    }
    const HRESULT result = object->accDoDefaultAction(Child(child));
    object->Release();
    std::printf("pressed=%s\nresult=0x%08lx\n", SUCCEEDED(result) ? "1" : "0",
                static_cast<unsigned long>(result));
    return SUCCEEDED(result) ? 0 : 4;
}

HWND watched = nullptr;
int valueChanges = 0;
int nameChanges = 0;
int focusEvents = 0;
int reorders = 0;
int caretMoves = 0;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (window == watched && object == OBJID_CARET && event == EVENT_OBJECT_LOCATIONCHANGE) {
        ++caretMoves;
    }
    if (window != watched || object != OBJID_CLIENT) {
        return;
    }
    valueChanges += event == EVENT_OBJECT_VALUECHANGE ? 1 : 0;
    nameChanges += event == EVENT_OBJECT_NAMECHANGE ? 1 : 0;
    focusEvents += event == EVENT_OBJECT_FOCUS ? 1 : 0;
    reorders += event == EVENT_OBJECT_REORDER ? 1 : 0;
}

// Waits up to 10 s for the awaited event, and a little longer for what
// comes with it.
int WatchEvents(HWND window, const int* awaited) {
    if (window == nullptr) {
        return 2;
    }
    watched = window;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) {
        return 3;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const DWORD start = GetTickCount();
    DWORD seen = 0;
    while (GetTickCount() - start < 10000 && (seen == 0 || GetTickCount() - seen < 300)) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        if (seen == 0 && *awaited > 0) {
            seen = GetTickCount();
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    UnhookWinEvent(hook);
    std::printf("valueChanges=%d\nnameChanges=%d\nfocusEvents=%d\nreorders=%d\ncaretMoves=%d\n",
                valueChanges, nameChanges, focusEvents, reorders, caretMoves);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const wchar_t* mainTitle = readerTitle.c_str();
    if (argc > 2 && std::strcmp(argv[1], "--class") == 0) {
        const int size = MultiByteToWideChar(CP_UTF8, 0, argv[2], -1, nullptr, 0);
        readerClass.assign(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, argv[2], -1, readerClass.data(), size);
        mainTitle = nullptr;
        argv += 2;
        argc -= 2;
    }
    const wchar_t* title = readerTitle.c_str();
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: belvane_screen_reader [--class CLASS] main|chooser|keyboard|press N|"
                     "events main|chooser|caret\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::string what = argv[1];
    int result = 2;
    if (what == "main") {
        result = PrintObject(WaitForWindow(readerClass.c_str(), mainTitle));
    } else if (what == "chooser") {
        result = PrintObject(WaitForWindow(L"#32770", L"Choose Section"));
    } else if (what == "keyboard") {
        HWND dialog = WaitForWindow(L"#32770", title);
        result = PrintObject(dialog != nullptr ? FindPicture(dialog) : nullptr);
    } else if (what == "press" && argc > 2) {
        result = PressKey(WaitForWindow(L"#32770", title), std::atol(argv[2]));
    } else if (what == "events" && argc > 2 && std::strcmp(argv[2], "main") == 0) {
        result = WatchEvents(WaitForWindow(readerClass.c_str(), mainTitle), &valueChanges);
    } else if (what == "events" && argc > 2 && std::strcmp(argv[2], "caret") == 0) {
        result = WatchEvents(WaitForWindow(readerClass.c_str(), mainTitle), &caretMoves);
    } else if (what == "events" && argc > 2 && std::strcmp(argv[2], "chooser") == 0) {
        result = WatchEvents(WaitForWindow(L"#32770", L"Choose Section"), &focusEvents);
    }
    std::fflush(stdout);
    CoUninitialize();
    return result;
}

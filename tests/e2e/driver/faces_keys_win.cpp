// The driver's every-face-every-key, in three rounds: "sample", every face
// of the font dialog's list selected, with both samples, and the given keys
// typed into the sample box; "search" and "search-unmapped", every face made
// the reading face and each key typed into an empty search box, with the
// key mapping on or off (Scroll Lock). One process does a round, so that
// the group stays short.
#include "tests/e2e/driver/faces_keys_win.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

struct DialogFind {
    DWORD process;
    int control;  // a control the dialog has
    HWND found;
};

BOOL CALLBACK FindDialogWith(HWND window, LPARAM param) {
    auto* find = reinterpret_cast<DialogFind*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process == find->process && IsWindowVisible(window) &&
        std::wcscmp(className, L"#32770") == 0 && GetDlgItem(window, find->control) != nullptr) {
        find->found = window;
        return FALSE;
    }
    return TRUE;
}

constexpr int FaceList = 1001;
constexpr int SampleBox = 1002;
constexpr int Base224 = 1004;
constexpr int Base5D0 = 1005;
constexpr int SearchBox = 1013;
constexpr UINT CmdFont = 40006;
constexpr UINT CmdSearch = 116;

struct Run {
    HWND reader;
    DWORD process;
    DWORD timeoutMs;
};

// A message sent to the reader's process; false when it did not answer.
bool Ask(const Run& run, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
         DWORD_PTR* result = nullptr) {
    DWORD_PTR answer = 0;
    const bool answered = SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL,
                                              run.timeoutMs, &answer) != 0;
    if (result != nullptr) {
        *result = answer;
    }
    return answered;
}

// Posts a command to the main window and waits for the dialog it opens (the
// one with `control`); null after the timeout.
HWND OpenDialog(const Run& run, UINT command, int control) {
    PostMessageW(run.reader, WM_COMMAND, command, 0);
    const DWORD start = GetTickCount();
    HWND found = nullptr;
    while (found == nullptr && GetTickCount() - start < run.timeoutMs) {
        Sleep(5);
        found = VisibleDialogWithItem(run.process, control);
    }
    return found;
}

bool CloseDialog(const Run& run, HWND dialog, int answer) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    const DWORD start = GetTickCount();
    while (IsWindow(dialog)) {
        if (GetTickCount() - start >= run.timeoutMs) {
            return false;
        }
        Sleep(5);
    }
    return true;
}

struct QuestionFind {
    DWORD process;
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindQuestion(HWND window, LPARAM param) {
    auto* find = reinterpret_cast<QuestionFind*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process == find->process && IsWindowVisible(window) &&
        std::wcscmp(className, L"#32770") == 0 && GetWindow(window, GW_OWNER) == find->owner) {
        find->found = window;
        return FALSE;
    }
    return TRUE;
}

// OK in the font dialog, keeping the face: a face without the book's letters
// is asked about first, and the question is answered Yes.
bool CloseFontDialogKeepingFace(const Run& run, HWND dialog) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    const DWORD start = GetTickCount();
    while (IsWindow(dialog)) {
        if (GetTickCount() - start >= run.timeoutMs) {
            return false;
        }
        QuestionFind find{run.process, dialog, nullptr};
        EnumWindows(FindQuestion, reinterpret_cast<LPARAM>(&find));
        if (find.found != nullptr) {
            PostMessageW(find.found, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
        }
        Sleep(5);
    }
    return true;
}

std::wstring ListItem(const Run& run, HWND list, WPARAM index) {
    DWORD_PTR length = 0;
    if (!Ask(run, list, LB_GETTEXTLEN, index, 0, &length) || length > 255) {
        return L"";
    }
    wchar_t text[256] = {};
    Ask(run, list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

std::vector<std::wstring> Faces(const Run& run, HWND dialog) {
    HWND list = GetDlgItem(dialog, FaceList);
    DWORD_PTR count = 0;
    Ask(run, list, LB_GETCOUNT, 0, 0, &count);
    std::vector<std::wstring> faces;
    for (WPARAM i = 0; i < count; ++i) {
        faces.push_back(ListItem(run, list, i));
    }
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

bool SelectFace(const Run& run, HWND dialog, const std::wstring& face) {
    HWND list = GetDlgItem(dialog, FaceList);
    DWORD_PTR index = 0;
    if (!Ask(run, list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
             reinterpret_cast<LPARAM>(face.c_str()), &index) ||
        static_cast<LRESULT>(index) == LB_ERR) {
        return false;
    }
    return Ask(run, list, LB_SETCURSEL, index, 0) &&
           Ask(run, dialog, WM_COMMAND, MAKEWPARAM(FaceList, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
}

bool Type(const Run& run, HWND box, const std::vector<WPARAM>& units, bool oneByOne) {
    for (WPARAM unit : units) {
        if (!Ask(run, box, WM_CHAR, unit, 1) || (oneByOne && !Ask(run, box, WM_CHAR, VK_BACK, 1))) {
            return false;
        }
    }
    return true;
}

std::wstring Text(const Run& run, HWND box) {
    wchar_t text[64] = {};
    Ask(run, box, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string Utf8(const std::wstring& text) {
    std::string utf8(4 * text.size() + 1, '\0');
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(size > 0 ? size - 1 : 0);
    return utf8;
}

int Failed(const char* what, const std::wstring& face) {
    std::fprintf(stderr, "driver: %s (face '%s')\n", what, Utf8(face).c_str());
    return 3;
}

// Every face in the font dialog, with the 5D0 and the 224 sample, and the
// keys typed into the read-only sample box.
int SampleBoxRound(const Run& run, const std::vector<WPARAM>& units,
                   std::vector<std::wstring>* faces) {
    HWND dialog = OpenDialog(run, CmdFont, FaceList);
    if (dialog == nullptr) {
        return Failed("no font dialog", L"");
    }
    *faces = Faces(run, dialog);
    HWND box = GetDlgItem(dialog, SampleBox);
    for (const std::wstring& face : *faces) {
        if (!SelectFace(run, dialog, face) || !Type(run, box, units, false) ||
            !Ask(run, GetDlgItem(dialog, Base224), BM_CLICK, 0, 0) ||
            !Type(run, box, units, false) ||
            !Ask(run, GetDlgItem(dialog, Base5D0), BM_CLICK, 0, 0)) {
            return Failed("the font dialog does not answer", face);
        }
    }
    return CloseDialog(run, dialog, IDCANCEL) ? 0 : Failed("the font dialog stays open", L"");
}

// Whether the box maps a typed 'f' now (an empty box is left behind).
bool Maps(const Run& run, HWND box) {
    Ask(run, box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    Ask(run, box, WM_CHAR, 'f', 1);
    const bool mapped = Text(run, box) != L"f";
    Ask(run, box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    return mapped;
}

// Turns the key mapping on or off: Scroll Lock pressed for real in the
// search dialog when it is not as wanted.
bool SetMapping(const Run& run, HWND dialog, HWND box, bool on) {
    if (Maps(run, box) == on) {
        return true;
    }
    SetForegroundWindow(dialog);
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_SCROLL;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    for (int tries = 0; tries < 200; ++tries) {
        Sleep(10);
        if (Maps(run, box) == on) {
            return true;
        }
    }
    return false;
}

// `face` as the reading face, then each key into an empty search box, then
// all of them at once.
int SearchBoxRound(const Run& run, const std::wstring& face, const std::vector<WPARAM>& units,
                   bool mapping) {
    HWND fontDialog = OpenDialog(run, CmdFont, FaceList);
    if (fontDialog == nullptr || !SelectFace(run, fontDialog, face) ||
        !CloseFontDialogKeepingFace(run, fontDialog)) {
        return Failed("choosing the reading face", face);
    }
    HWND dialog = OpenDialog(run, CmdSearch, SearchBox);
    if (dialog == nullptr) {
        return Failed("no search dialog", face);
    }
    HWND box = GetDlgItem(dialog, SearchBox);
    if (!SetMapping(run, dialog, box, mapping)) {
        return Failed("Scroll Lock does not turn the mapping on or off", face);
    }
    if (!Type(run, box, units, true) || !Type(run, box, units, false)) {
        return Failed("the search box does not answer", face);
    }
    return CloseDialog(run, dialog, IDCANCEL) ? 0 : Failed("the search dialog stays open", face);
}

void PrintFaces(const std::vector<std::wstring>& faces) {
    std::printf("faces=%zu\n", faces.size());
    for (const std::wstring& face : faces) {
        std::printf("face=%s\n", Utf8(face).c_str());
    }
}

}  // namespace

HWND VisibleDialogWithItem(DWORD process, int control) {
    DialogFind find{process, control, nullptr};
    EnumWindows(FindDialogWith, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

int EveryFaceEveryKey(HWND reader, const char* round, const std::vector<WPARAM>& units,
                      DWORD timeoutMs) {
    Run run{reader, 0, timeoutMs};
    GetWindowThreadProcessId(reader, &run.process);
    const bool sample = std::strcmp(round, "sample") == 0;
    const bool mapped = std::strcmp(round, "search") == 0;
    if (!sample && !mapped && std::strcmp(round, "search-unmapped") != 0) {
        std::fprintf(stderr, "driver: no round %s\n", round);
        return 2;
    }
    std::vector<std::wstring> faces;
    if (const int failed = SampleBoxRound(run, sample ? units : std::vector<WPARAM>{}, &faces);
        failed != 0 || sample) {
        if (failed == 0) {
            PrintFaces(faces);
        }
        return failed;
    }
    for (const std::wstring& face : faces) {
        if (const int failed = SearchBoxRound(run, face, units, mapped); failed != 0) {
            return failed;
        }
    }
    PrintFaces(faces);
    return 0;
}

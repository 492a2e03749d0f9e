#include "app/main_window_class_win.h"

#include "app/command_ids.h"
#include "app/page_theme_win.h"
#include "base/app_state.h"

namespace {

// Whether the frame has been painted once.
bool frameDrawn = false;

}  // namespace

bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* className) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IconMain));
    // Without a small icon the class would make one by scaling the large one.
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconMain),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The page's colour, so that no frame shows a white page in a dark theme.
    windowClass.hbrBackground = PageBrush();
    windowClass.lpszMenuName = MAKEINTRESOURCEW(MenuMain);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0;
}

MainWindowStyles MainWindowStylesFor(std::uint32_t flags) {
    MainWindowStyles styles{WS_EX_WINDOWEDGE,
                            WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX};
    if ((flags & FlagScrollBarLeft) != 0) {
        styles.exStyle |= WS_EX_LEFTSCROLLBAR;
    }
    if ((flags & (FlagScrollBar | FlagScrollBarLeft)) != 0) {
        styles.style |= WS_VSCROLL;
    }
    return styles;
}

LRESULT DrawFrameOnce(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCPAINT) {
        frameDrawn = true;
    } else if (message == WM_NCACTIVATE && !frameDrawn) {
        lParam = -1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

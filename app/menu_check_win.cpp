#include "app/menu_check_win.h"

#include "prefs/bookmarks.h"

namespace {

// The structure without its later hbmpItem member, as older systems know it:
// 44 bytes in a 32-bit program, 72 in this 64-bit one (the system accepts
// only these two sizes).
constexpr UINT MenuItemInfoSize = sizeof(MENUITEMINFOW) - sizeof(HBITMAP);

bool HasCheckMark(HMENU menu, UINT item) {
    const UINT state = GetMenuState(menu, item, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

}  // namespace

int SetMenuCheck(HMENU menu, int setMode, UINT item, int state) {
    const bool check = setMode != 0 ? state != 0 : !HasCheckMark(menu, item);
    MENUITEMINFOW info{};
    info.cbSize = MenuItemInfoSize;
    info.fMask = MIIM_STATE;
    info.fState = check ? MFS_CHECKED : 0;
    if (!SetMenuItemInfoW(menu, item, FALSE, &info))
        return 0;
    return check ? 1 : 0;
}

int UpdateBookmarkCheck(HWND mainWindow, int setMode) {
    return SetMenuCheck(GetMenu(mainWindow), setMode, BookmarkMenuItem, IsBookmarked());
}

#include "app/dialog_guard_win.h"

#include "app/command_ids.h"

bool CommandOpensDialog(int command) {
    switch (command) {
        case CmdAbout:
        case CmdChooseArticle:
        case CmdFont:
        case CmdPrint:
        case CmdSearch:
        case CmdSearchAgain:  // "Not Found!"
        case CmdBookmark:     // "Remove Bookmark?"
        case CmdAddNote:
        case CmdEditNote:
            return true;
        default:
            return false;
    }
}

bool BringOpenDialogForward(HWND main) {
    if (main == nullptr || IsWindowEnabled(main)) {
        return false;
    }
    // The window most recently active among those the main window owns: the
    // open dialog, or the message box in front of it.
    HWND open = GetLastActivePopup(main);
    if (open != nullptr && open != main) {
        SetForegroundWindow(open);
    }
    return true;
}

#include "access/chooser_access_win.h"

#include "access/outline_model.h"
#include "access/window_access_win.h"
#include "chooser/chooser_dialog_win.h"

namespace {

OutlineMark announced;

AccessTree DescribeTree(HWND) {
    return DescribeChooser(OpenChooserView(), ChooserArticle());
}

void AnnounceChanges(HWND dialog) {
    const OutlineMark now = MarkChooser(OpenChooserView());
    const OutlineChange change = CompareOutlines(announced, now);
    announced = now;
    if (change.reorder) {
        NotifyWinEvent(EVENT_OBJECT_REORDER, dialog, OBJID_CLIENT, CHILDID_SELF);
    }
    if (change.focus && GetForegroundWindow() == dialog) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, dialog, OBJID_CLIENT, 1);
    }
}

constexpr WindowAccess ChooserAccess{{DescribeTree, nullptr}, AnnounceChanges};

}  // namespace

void ServeChooserAccess(HWND dialog) {
    announced = OutlineMark{};
    ServeAccessible(dialog, &ChooserAccess);
}

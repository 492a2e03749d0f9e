// The Windows GUI entry point.
#include <windows.h>

#include "app/app_state.h"
#include "app/message_box_win.h"
#include "content/module_resources_win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    ResetAppState();
    appState.instance = instance;
    static Win32MessagePresenter presenter;
    SetMessagePresenter(&presenter);
    static ModuleResourceSource resources(instance);
    SetResourceSource(&resources);
    return 0;
}

// The search's hold on the main window: the hit's article made current and
// shown, the Bookmark check mark following it, the jump kept for Back.
#pragma once

// Installs it for SearchNext; called once at start-up.
void InstallSearchShell();

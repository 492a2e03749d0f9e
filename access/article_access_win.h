// The main window's accessible object: the article on the screen.
#pragma once

#include <windows.h>

// Serves the document of the screen view on `mainWindow`, and announces a
// new screen (EVENT_OBJECT_VALUECHANGE) and a new article (NAMECHANGE).
void ServeArticleAccess(HWND mainWindow);

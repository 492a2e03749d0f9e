// Loading appState.settings at start-up and saving them at exit.
#pragma once

// Fills appState.settings from the store (defaults for what is absent), the
// chooser bitmaps through the SettingsPlatform, then the bookmarks.
void LoadSettings();

// The one exit path: deletes the chooser bitmaps, writes the settings, the
// screen view's first row and the bookmarks, destroys the screen view, frees
// the bookmarks and posts the quit message. The settings are written only
// once per LoadSettings, and only after it has finished: a second Shutdown,
// or one from inside LoadSettings (memory ran out), writes nothing, so the
// values stored by the earlier run are never replaced by half-loaded ones.
// Suits SetShutdownHandler (base/alloc_or_quit.h).
void Shutdown();

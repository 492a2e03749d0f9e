// The reader's whole run state: one global record, zero-filled at start-up.
#pragma once

#include <cstdint>

struct TextView;  // view/text_view.h

// Window, module and bitmap handles are kept opaque here so that the
// platform-free core never needs <windows.h>; the Win32 side casts them.
using WindowHandle = void*;
using ModuleHandle = void*;
using BitmapHandle = void*;

inline constexpr int FaceNameCapacity = 32;      // UTF-16 units, terminator included
inline constexpr int SearchStringCapacity = 34;  // bytes, terminator included
inline constexpr int SearchMarksCapacity = 34;   // UTF-16 units, terminator included

inline constexpr std::int32_t LetterBaseUnicode = 0x5D0;
inline constexpr std::int32_t LetterBaseCodePage = 224;
inline constexpr std::int32_t LetterBaseStored = 0x61;

struct FontSettings {
    char16_t faceName[FaceNameCapacity];  // empty: no font chosen yet
    std::int32_t pointSize;               // 0: none stored yet (DefaultPointSize)
    std::int32_t letterBase;              // display code of the first Hebrew letter
};

// The size in points used while none is stored, and the one the font dialog
// selects then: a height of 0 would be the font mapper's default, which is
// the same few pixels at every DPI.
inline constexpr std::int32_t DefaultPointSize = 16;

// The size to ask fonts for: the stored one, or DefaultPointSize.
constexpr std::int32_t PointSizeOrDefault(std::int32_t pointSize) {
    return pointSize != 0 ? pointSize : DefaultPointSize;
}

struct Settings {
    FontSettings fontSettings;
    std::uint16_t lastPosition;  // row the first article after start-up is scrolled to
    std::uint32_t flags;
    std::uint16_t currentArticle;                     // 1..LastArticle(); 0: none chosen yet
    std::uint8_t searchString[SearchStringCapacity];  // stored letter code, visual order
    // The same string in reading order with its marks (Unicode letters) when
    // it holds marks, else empty; it counts only while searchString is its
    // form without them (search/stored_text.h).
    char16_t searchMarks[SearchMarksCapacity];
};

// Option bits of Settings::flags.
inline constexpr std::uint32_t FlagScrollBar = 0x40;
inline constexpr std::uint32_t FlagScrollBarLeft = 0x80;
inline constexpr std::uint32_t FlagReverse = 0x800;
inline constexpr std::uint32_t FlagKeyPageStep = 0x700000;
inline constexpr std::uint32_t FlagClickPageStep = 0x7000000;
inline constexpr std::uint32_t FlagClickVertical = 0x10000000;
inline constexpr std::uint32_t FlagClickPaging = 0x80000000;
inline constexpr std::uint32_t DefaultFlags = 0xD1140040;

struct BookmarkList {
    std::uint16_t count;
    std::uint16_t* entries;  // zero-terminated; null until loaded or first added
};

// How the reader shows the page beside the font settings; kept in the
// settings key as soon as they change (prefs/reading_options.h).
struct ReadingOptions {
    std::int32_t zoomSize;  // points; 0: the font dialog's size
    bool statusBarShown;
    bool caretBrowsing;  // the keyboard's caret is shown
    bool fullScreen;     // this run only
};

struct AppState {
    ModuleHandle instance;
    Settings settings;
    TextView* screenView;
    std::int32_t frameHeight;
    std::int32_t frameWidth;
    std::int32_t gutter;
    WindowHandle toolbarWindow;
    WindowHandle mainWindow;
    BitmapHandle plusBitmap;
    BitmapHandle minusBitmap;
    BitmapHandle pageBitmap;
    BookmarkList bookmarks;
    bool skipRemoveQuestion;
    ReadingOptions reading;
};

extern AppState appState;

// Zero-fills appState: the very first step of start-up (and of every test
// that needs a fresh run state).
void ResetAppState();

// Page step coded in FlagKeyPageStep or FlagClickPageStep: a field value of 2
// or 4 gives half of rowsDrawn, anything else rowsDrawn - 1.
int PageStep(std::uint32_t flags, std::uint32_t fieldMask, int rowsDrawn);
